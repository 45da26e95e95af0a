#pragma once

#include "korvel/core/Component.h"

namespace dashvale {

/// Called by an animation at its end to switch its own object off.
class AnimationClose final : public korvel::Component {
public:
    void Close();
};

}  // namespace dashvale
