#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"

namespace dashvale::demo {

/// Rides down the demonstration pipe, swinging up one wall and the other on its own; while the pointer is
/// held it steers instead (drag sideways), as the game's player does. Presses and releases are logged, so a
/// run driven from outside can be checked.
class DemoRider final : public korvel::Component {
public:
    float speed = 14.0f;     ///< units/s along the path
    float distance = 20.0f;  ///< units along the path
    float swing = 15.0f;     ///< units of arc up the walls at the widest swing

    void Update() override;

private:
    float across_ = 0.0f;  ///< units of arc from the floor's middle
    bool steering_ = false;
    bool started_ = false;
};

/// Chases the rider from behind and above, and publishes its roll and yaw for the shaders, as the game's
/// camera does.
class DemoCamera final : public korvel::Component {
public:
    korvel::Ref<DemoRider> target;
    float behind = 15.0f;  ///< units along the path
    float height = 7.5f;   ///< units above the floor

    void LateUpdate() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override { visit(target); }
};

/// Turns at a steady rate about its own up axis, bobbing gently.
class DemoSpinner final : public korvel::Component {
public:
    float degreesPerSecond = 90.0f;

    void Start() override;
    void Update() override;

private:
    korvel::Vector3 home_{0.0f};
};

}  // namespace dashvale::demo
