#include "vehicles/GameCameraClearance.h"

#include <algorithm>
#include <array>
#include <optional>

#include "korvel/physics/Collision.h"
#include "korvel/physics/PhysicsWorld.h"
#include "props/Prop.h"

namespace dashvale {

using korvel::Quaternion;
using korvel::Vector3;
namespace math = korvel::math;

namespace {

/// The pull that keeps a camera `margin` in front of a surface `free` along its line, at most all of it.
float PullFor(float free, float distance, float margin) { return std::clamp(distance + margin - free, 0.0f, distance); }

}  // namespace

GameCameraClearance::GameCameraClearance() : layers(korvel::LayerBit(Prop::LAYER)) {}

void GameCameraClearance::Step(const korvel::PhysicsWorld* physics, const Vector3& pivot, const Quaternion& view,
                               float distance, float dt) {
    const Vector3 lead = moving_ && dt > 0.0f ? math::ClampMagnitude((pivot - lastPivot_) * (LEAD_TIME / dt), MAX_LEAD)
                                              : Vector3(0.0f);
    lastPivot_ = pivot;
    moving_ = true;
    const float reach = distance + RADIUS + CUSHION;
    float now = reach;
    float ahead = reach;
    if (physics) {
        now = NearestProp(*physics, pivot, view, reach);
        ahead = NearestProp(*physics, pivot + lead, view, reach);
    }
    HoldAhead(PullFor(ahead, distance, RADIUS + CUSHION), dt);
    // It eases toward a cushion's room off whatever is in the way now or soon, and never keeps less than
    // `RADIUS` off what is in the way now.
    const float soft = std::max(PullFor(now, distance, RADIUS + CUSHION), held_);
    // A spring rather than a plain ease, so the view sets off gently instead of lurching on the first step.
    pull_ = math::SmoothDamp(pull_, soft, pullSpeed_, soft > pull_ ? PULL_TIME : RELEASE_TIME, math::Infinity, dt);
    pull_ = std::max(pull_, PullFor(now, distance, RADIUS));
}

void GameCameraClearance::HoldAhead(float wanted, float dt) {
    heldFor_ = std::max(heldFor_ - dt, 0.0f);
    if (wanted >= held_ || heldFor_ <= 0.0f) {
        // A fresh sighting restarts the hold; a smaller one waits until the larger has run out.
        if (wanted > 0.0f) heldFor_ = LEAD_TIME;
        held_ = wanted;
    }
}

void GameCameraClearance::Reset() {
    pull_ = 0.0f;
    pullSpeed_ = 0.0f;
    held_ = 0.0f;
    heldFor_ = 0.0f;
    moving_ = false;
}

float GameCameraClearance::Apply(float distance) const {
    return std::max(distance - pull_, std::min(distance, MIN_DISTANCE));
}

float GameCameraClearance::NearestProp(const korvel::PhysicsWorld& physics, const Vector3& pivot,
                                       const Quaternion& view, float reach) const {
    // The axis and four rays that end `RADIUS` off it above, below and to the sides: together about as wide
    // as the near plane, which would show a prop's inside long before the camera's point entered it.
    const Vector3 back = view * Vector3(0.0f, 0.0f, -1.0f);
    const Vector3 up = view * Vector3(0.0f, RADIUS, 0.0f);
    const Vector3 right = view * Vector3(RADIUS, 0.0f, 0.0f);
    const Vector3 end = back * reach;
    const std::array<Vector3, 5> directions = {end, end + up, end - up, end + right, end - right};
    std::array<std::optional<korvel::RaycastHit>, 5> hits;
    physics.RaycastFan(pivot, directions, math::Magnitude(end + up), layers, hits, korvel::QueryTriggers::Ignore);
    float nearest = reach;
    for (const std::optional<korvel::RaycastHit>& hit : hits) {
        if (hit) nearest = std::min(nearest, math::Dot(hit->point - pivot, back));
    }
    return nearest;
}

}  // namespace dashvale
