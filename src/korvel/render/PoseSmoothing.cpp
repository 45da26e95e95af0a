/*
 * Draws tracked transforms between their last two physics poses and puts the real pose back
 * afterwards. FixedStep moves an entry's current pose into previous and samples a new one, Render
 * writes a blend of the two into the transform, and EndFrame undoes that write. EndFrame has to
 * run between a Render and the next FixedStep, or the blended pose would be recorded as the true
 * one.
 */
#include "korvel/render/PoseSmoothing.h"

#include <algorithm>
#include <cmath>

#include "korvel/core/Engine.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"

namespace korvel {
namespace {

constexpr float kSamePosition = 1e-4f;
// Compared with one minus the absolute dot product of two quaternions, not with an angle; q and -q
// count as the same rotation.
constexpr float kSameRotation = 1e-6f;

}  // namespace

PoseSmoothing::PoseSmoothing(Engine& engine) : PerEngine<PoseSmoothing>(engine, this), engine_(engine) {
    engine_.AddSystem(this);
}

PoseSmoothing::~PoseSmoothing() { engine_.RemoveSystem(this); }

PoseSmoothing::Pose PoseSmoothing::PoseOf(const Transform& transform) {
    return Pose{transform.position(), transform.rotation()};
}

void PoseSmoothing::Track(Transform& transform) {
    const bool known = std::any_of(entries_.begin(), entries_.end(),
                                   [&](const Entry& entry) { return entry.transform.Get() == &transform; });
    // Starts at zero steps, so Render leaves the transform alone until FixedStep has sampled it
    // twice.
    if (!known) entries_.push_back(Entry{&transform, PoseOf(transform), PoseOf(transform), 0, false});
}

void PoseSmoothing::FixedStep(float) {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.transform; });
    for (Entry& entry : entries_) {
        const Pose now = PoseOf(*entry.transform);
        entry.previous = entry.current;
        entry.current = now;
        // With both poses equal, the blend gives the new pose for any t.
        if (math::Distance(entry.previous.position, now.position) > JUMP_DISTANCE) entry.previous = now;
        entry.steps = std::min(entry.steps + 1, 2);
    }
}

void PoseSmoothing::Render() {
    // With steps of 0.02 s and the clock 0.015 s past the last one, t is 0.75; without a step
    // length t is 1, the current pose.
    const double alpha = Time::fixedDeltaTime > 0.0f
                             ? (Time::timeAsDouble - Time::fixedTimeAsDouble) / Time::fixedDeltaTime
                             : 1.0;
    const float t = math::Clamp01(static_cast<float>(alpha));
    for (Entry& entry : entries_) {
        Transform* transform = entry.transform.Get();
        if (!transform || entry.steps < 2) continue;
        const Pose shown = PoseOf(*transform);
        // Moved by the game since the step: that is where it is, draw it there.
        if (math::Distance(shown.position, entry.current.position) > kSamePosition ||
            1.0f - std::fabs(glm::dot(shown.rotation, entry.current.rotation)) > kSameRotation) {
            continue;
        }
        transform->SetPositionAndRotation(glm::mix(entry.previous.position, entry.current.position, t),
                                          math::Slerp(entry.previous.rotation, entry.current.rotation, t));
        entry.shown = true;
    }
}

void PoseSmoothing::EndFrame() {
    for (Entry& entry : entries_) {
        // Entries that Render skipped keep whatever pose the game gave them.
        if (!entry.shown) continue;
        entry.shown = false;
        if (Transform* transform = entry.transform.Get()) {
            transform->SetPositionAndRotation(entry.current.position, entry.current.rotation);
        }
    }
}

}  // namespace korvel
