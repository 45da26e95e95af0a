#pragma once

#include "items/Item.h"

namespace dashvale {

/// A chest key on the track.
class KeyPickup : public Item {};

}  // namespace dashvale
