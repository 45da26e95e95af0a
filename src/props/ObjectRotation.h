#pragma once

#include "korvel/core/Component.h"
#include "korvel/math/Math.h"

namespace dashvale {

/// Spins its object: holds a fixed world rotation, turns at degrees per second on its own, or turns by
/// degrees per frame about its own axes.
class ObjectRotation : public korvel::Component {
public:
    float xAngle = 0.0f;  ///< degrees
    float yAngle = 0.0f;
    float zAngle = 0.0f;
    bool staticRotation = false;
    bool independentRotation = false;

    void Start() override;
    void Update() override;

private:
    korvel::Quaternion rotation_{1.0f, 0.0f, 0.0f, 0.0f};  ///< accumulated for `independentRotation`
};

}  // namespace dashvale
