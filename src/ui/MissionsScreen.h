#pragma once

#include "ui/MenuScreen.h"

namespace dashvale {

/// A screen for missions that are yet to come; it adds nothing to a screen.
class MissionsScreen final : public MenuScreen {};

}  // namespace dashvale
