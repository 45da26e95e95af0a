// Overlays on the chase: the shake, on game time, and the open/close transitions, on real time so that a
// slow motion or a paused clock never holds them back.
#include <algorithm>
#include <cmath>

#include "accessibility/AccessibilityOptions.h"
#include "korvel/core/Time.h"
#include "korvel/math/Random.h"
#include "vehicles/GameCamera.h"

namespace dashvale {

using korvel::Vector3;
namespace math = korvel::math;

namespace {

constexpr float TRANSITION_HEIGHT = 10.0f;  ///< world units the view is lifted when closed
constexpr float TRANSITION_PITCH = -15.0f;  ///< degrees
constexpr float OPEN_DELAY = 0.2f;          ///< s of real time
constexpr float OPEN_TIME = 0.8f;
constexpr float CLOSE_TIME = 1.0f;

/// How far through a stretch of `length` seconds one more `step` takes `u`; a stretch of no length ends at once.
float Advance(float u, float step, float length) { return length > 0.0f ? u + step / length : 1.0f; }

}  // namespace

void GameCamera::Shake(float duration, float posPower, float rotPower) {
    StopCoroutine(shakeSequence);
    // A player who asked for less motion gets the jolt's sound and effects, never the view thrown about.
    if (AccessibilityOptions::ReducedMotion(engine())) {
        shakeOffset = Vector3(0.0f);
        shakeRot = Vector3(0.0f);
        return;
    }
    shakeSequence = StartCoroutine(ShakeSequence(duration, std::fabs(posPower), std::fabs(rotPower)));
}

korvel::Routine GameCamera::ShakeSequence(float duration, float posPower, float rotPower) {
    const float segment = std::max(duration, 0.0f) / static_cast<float>(SHAKE_SEGMENTS);
    for (int s = 0; s < SHAKE_SEGMENTS; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(SHAKE_SEGMENTS);
        const Vector3 fromOffset = shakeOffset;
        const Vector3 fromRot = shakeRot;
        Vector3 toOffset(0.0f);
        Vector3 toRot(0.0f);
        // The last segment settles back to rest instead of picking a new point.
        if (s < SHAKE_SEGMENTS - 1) {
            const float b = math::Lerp(rotPower, 0.0f, t);
            toOffset = korvel::Random::insideUnitSphere() * math::Lerp(posPower, 0.0f, t);
            toRot.z = korvel::Random::Range(-b, b);
        }
        for (float u = 0.0f; u < 1.0f;) {
            co_await korvel::NextFrame{};
            u = Advance(u, korvel::Time::deltaTime, segment);
            shakeOffset = math::Lerp(fromOffset, toOffset, u);
            shakeRot = math::Lerp(fromRot, toRot, u);
        }
    }
    shakeOffset = Vector3(0.0f);
    shakeRot = Vector3(0.0f);
}

void GameCamera::OpenGameTransition() {
    StopTransition();
    animationOffset = Vector3(0.0f, TRANSITION_HEIGHT, 0.0f);
    animationRotation = math::Euler(TRANSITION_PITCH, 0.0f, 0.0f);
    transitionSequence = StartCoroutine(TransitionSequence(animationOffset, Vector3(0.0f), TRANSITION_PITCH, 0.0f,
                                                           OPEN_DELAY, OPEN_TIME, true));
}

void GameCamera::CloseGameTransition() {
    StopTransition();
    animationOffset = Vector3(0.0f);
    animationRotation = math::Identity();
    transitionSequence = StartCoroutine(TransitionSequence(animationOffset, Vector3(0.0f, TRANSITION_HEIGHT, 0.0f),
                                                           0.0f, TRANSITION_PITCH, 0.0f, CLOSE_TIME, false));
}

void GameCamera::StopTransition() { StopCoroutine(transitionSequence); }

korvel::Routine GameCamera::TransitionSequence(Vector3 fromOffset, Vector3 toOffset, float fromPitch, float toPitch,
                                               float delay, float seconds, bool moveIn) {
    if (delay > 0.0f) co_await korvel::WaitForSecondsRealtime{delay};
    for (float t = 0.0f; t < 1.0f;) {
        co_await korvel::NextFrame{};
        t = std::min(Advance(t, korvel::Time::unscaledDeltaTime, seconds), 1.0f);
        const float eased = (moveIn ? moveInCurve : moveOutCurve).Evaluate(t);
        animationOffset = math::LerpUnclamped(fromOffset, toOffset, eased);
        animationRotation = math::Euler(math::LerpUnclamped(fromPitch, toPitch, eased), 0.0f, 0.0f);
    }
}

}  // namespace dashvale
