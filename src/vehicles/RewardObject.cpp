/*
 * Animates the crown purely from the time since its last trigger, so any moment can be posed
 * directly through `Sample`.
 */
#include "vehicles/RewardObject.h"

#include <cmath>

#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Math.h"
#include "vehicles/Pawn.h"

namespace dashvale {

void RewardObject::SetTrigger(int id) {
    lastTrigger = id;
    triggerTime = korvel::Time::time;
}

void RewardObject::Update() { Sample(korvel::Time::time - triggerTime); }

void RewardObject::Sample(float seconds) {
    korvel::Transform* node = animator.Get();
    if (!node) return;
    const float t = korvel::math::Clamp01(seconds / POP_TIME);
    float scale = 1.0f;
    // At `t` = 0 the curve gives 1 - 2.7 + 1.7 = 0; it peaks near 1.1 around `t` = 0.58 and ends
    // at 1.
    if (lastTrigger == Pawn::ENABLE_TRIGGER) {
        // An overshooting ease-out: past full size near the end, then settling.
        scale = 1.0f + 2.7f * std::pow(t - 1.0f, 3.0f) + 1.7f * std::pow(t - 1.0f, 2.0f);
    } else if (lastTrigger == Pawn::DISABLE_TRIGGER) {
        scale = 1.0f - t * t;
    }
    node->SetLocalScale(korvel::Vector3(std::max(scale, 0.0f)));
    // Uses the unclamped time, so bobbing goes on after the pop.
    node->SetLocalPosition(korvel::Vector3(0.0f, 0.12f * std::sin(seconds * 3.0f), 0.0f));
    node->SetLocalRotation(korvel::math::Euler(0.0f, seconds * TURN_SPEED, 0.0f));
}

}  // namespace dashvale
