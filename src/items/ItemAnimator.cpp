/*
 * Poses a pickup's model procedurally from the game clock. `SetTrigger` and `Play` move nothing
 * themselves: they record a state and a start stamp, which `Sample` later turns into a scale,
 * while the idle turn and bob run on under whichever state is current. `Update` feeds `Sample` the
 * game time, but skips it while a set visibility renderer is not visible. `Sample` builds each
 * pose from the rest pose taken on its first full run, so errors do not add up from frame to
 * frame.
 */
#include "items/ItemAnimator.h"

#include <algorithm>
#include <cmath>

#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Renderer.h"
#include "korvel/ui/UiAnimator.h"

namespace dashvale {

const int ItemAnimator::IDLE_STATE = korvel::UiAnimator::StringToHash("Idle");
const int ItemAnimator::COLLECT_STATE = korvel::UiAnimator::StringToHash("Collect");
const int ItemAnimator::APPEAR_STATE = korvel::UiAnimator::StringToHash("Appear");
const int ItemAnimator::DISAPPEAR_STATE = korvel::UiAnimator::StringToHash("Disappear");
const int ItemAnimator::ANIM_OFFSET_FLOAT = korvel::UiAnimator::StringToHash("AnimOffset");

void ItemAnimator::SetTrigger(int id) {
    if (id == COLLECT_STATE || id == APPEAR_STATE || id == DISAPPEAR_STATE || id == IDLE_STATE) Play(id);
}

void ItemAnimator::SetFloat(int id, float value) {
    floats_[id] = value;
    if (id == ANIM_OFFSET_FLOAT) animOffset_ = value;
}

float ItemAnimator::GetFloat(int id) const {
    const auto found = floats_.find(id);
    return found == floats_.end() ? 0.0f : found->second;
}

void ItemAnimator::Play(int stateId, float normalizedTime) {
    const float now = korvel::Time::time;
    if (stateId == IDLE_STATE) {
        // The loop never stops; playing it only moves it on to the asked point of its cycle.
        const float cycle = cycleLength > 0.0f ? cycleLength : 1.0f;
        // The shift is the asked phase less the phase the clock gives now, because `Sample` adds
        // it back to the same sum. With a 2 s cycle, time 3 and offset 0.25 the clock stands at
        // 1.75, phase 0.75; asking for 0.5 stores -0.25, and `Sample` gets 1.5, phase 0.5.
        idleShift_ = normalizedTime - std::fmod(now / cycle + animOffset_, 1.0f);
        state_ = IDLE_STATE;
        stateStart_ = now;
        return;
    }
    float length = COLLECT_TIME;
    if (stateId == APPEAR_STATE) length = APPEAR_TIME;
    if (stateId == DISAPPEAR_STATE) length = DISAPPEAR_TIME;
    state_ = stateId;
    // Starting part-way in means back-dating the start: "Collect" at 0.5 is stamped 0.15 s ago,
    // half of its 0.3 s.
    stateStart_ = now - std::clamp(normalizedTime, 0.0f, 1.0f) * length;
}

float ItemAnimator::StateScale(float elapsed) const {
    if (state_ == COLLECT_STATE) {
        // Up by a third in the first quarter, then away to nothing.
        const float t = std::clamp(elapsed / COLLECT_TIME, 0.0f, 1.0f);
        if (t < 0.25f) return 1.0f + 0.35f * korvel::math::SmoothStep(0.0f, 1.0f, t / 0.25f);
        return 1.35f * (1.0f - korvel::math::SmoothStep(0.0f, 1.0f, (t - 0.25f) / 0.75f));
    }
    if (state_ == APPEAR_STATE) {
        // An ease-out with an overshoot past full size that settles.
        const float u = std::clamp(elapsed / APPEAR_TIME, 0.0f, 1.0f) - 1.0f;
        // `u` runs from -1 to 0, giving 1 - 2.7 + 1.7 = 0 at the start and 1 at the end, with a
        // peak near 1.1 at about u = -0.42. The `max` keeps rounding from yielding a negative
        // scale.
        return std::max(0.0f, 1.0f + 2.7f * u * u * u + 1.7f * u * u);
    }
    if (state_ == DISAPPEAR_STATE) {
        const float t = std::clamp(elapsed / DISAPPEAR_TIME, 0.0f, 1.0f);
        return 1.0f - t * t;
    }
    return 1.0f;
}

// Every coin on the track runs this each frame: one sine, one turn about y, and only what changed is written.
void ItemAnimator::Sample(float time) {
    korvel::Transform* node = pose.Get();
    if (!node) return;
    // The rest pose must be read before the first write below; read any later, it would already
    // contain a bob or a scale.
    if (!rested_) {
        restPosition_ = node->localPosition();
        restRotation_ = node->localRotation();
        restScale_ = node->localScale();
        rested_ = true;
    }
    const float cycle = cycleLength > 0.0f ? cycleLength : 1.0f;
    const float cycles = time / cycle + animOffset_ + idleShift_;
    // `floor` keeps the phase in 0..1 even when a negative `idleShift_` makes the sum negative.
    const float phase = cycles - std::floor(cycles);
    const float wave = std::sin(phase * 2.0f * korvel::math::Pi);
    if (bobHeight != 0.0f) node->SetLocalPosition(restPosition_ + korvel::Vector3(0.0f, bobHeight * wave, 0.0f));
    if (turnPerCycle != 0.0f || swayAngle != 0.0f) {
        // A turn about y, built directly: half the heading's sine and cosine.
        const float half = 0.5f * (phase * turnPerCycle + swayAngle * wave) * korvel::math::Deg2Rad;
        const korvel::Quaternion turn(std::cos(half), 0.0f, std::sin(half), 0.0f);
        node->SetLocalRotation(turn * restRotation_);
    }
    const float scale = StateScale(time - stateStart_);
    if (scale != shownScale_) {
        node->SetLocalScale(restScale_ * scale);
        shownScale_ = scale;
    }
}

void ItemAnimator::Update() {
    const korvel::Renderer* model = visibilityRenderer.Get();
    if (model && !model->isVisible()) return;
    Sample(korvel::Time::time);
}

void ItemAnimator::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(pose);
    visit(visibilityRenderer);
}

}  // namespace dashvale
