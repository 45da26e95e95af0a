#pragma once

#include "korvel/core/Component.h"

namespace dashvale {

/// Destroys its object once it has lived `time` seconds.
class DestroyAfterTime final : public korvel::Component {
public:
    float time = 1.0f;  ///< s
    bool useUnscaledTime = false;
    float t = 0.0f;  ///< s elapsed

    void Update() override;
};

}  // namespace dashvale
