#pragma once

#include "ui/MenuScreen.h"

namespace dashvale {

/// Opened by the game-over state; it adds nothing to a screen.
class GameOverScreen final : public MenuScreen {};

}  // namespace dashvale
