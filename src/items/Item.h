#pragma once

#include "korvel/core/Component.h"

namespace dashvale {

/// A pickup on the track. For now only what the track and its spawners need; collecting comes with the
/// pickups themselves.
class Item : public korvel::Component {
public:
    bool collected = false;
};

}  // namespace dashvale
