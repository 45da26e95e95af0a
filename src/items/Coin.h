#pragma once

#include "items/Item.h"

namespace dashvale {

/// A coin on the track.
class Coin : public Item {};

}  // namespace dashvale
