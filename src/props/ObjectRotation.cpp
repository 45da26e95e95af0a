/*
 * Turns its object every frame in one of three ways, with the static setting winning over the
 * independent one.
 */
#include "props/ObjectRotation.h"

#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"

namespace dashvale {

void ObjectRotation::Start() { rotation_ = korvel::math::Identity(); }

void ObjectRotation::Update() {
    if (staticRotation) {
        transform()->SetRotation(korvel::math::Euler(xAngle, yAngle, zAngle));
    } else if (independentRotation) {
        const float dt = korvel::Time::deltaTime;
        // Accumulated apart from the transform, so turns made by other code are overwritten; 90
        // degrees/s over 0.02 s adds 1.8 degrees.
        rotation_ = rotation_ * korvel::math::Euler(xAngle * dt, yAngle * dt, zAngle * dt);
        transform()->SetRotation(rotation_);
    } else {
        transform()->Rotate(korvel::Vector3(xAngle, yAngle, zAngle), korvel::Space::Self);
    }
}

}  // namespace dashvale
