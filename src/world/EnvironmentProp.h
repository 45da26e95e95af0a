#pragma once

#include "korvel/core/Component.h"

namespace dashvale {

/// Marks a side-decoration template placed along both sides of every piece.
class EnvironmentProp : public korvel::Component {
public:
    bool constantRotation = false;  ///< keep the authored rotation instead of the per-slot quarter turns
};

}  // namespace dashvale
