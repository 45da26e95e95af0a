/*
 * Builds keyframe curves and samples them. The constructors sort the keys and AddKey inserts in
 * place, because Evaluate finds its segment by binary search. The Curves factories only choose two
 * keys and their tangents.
 */
#include "korvel/math/Curves.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvel {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    // lower_bound stops at the first key not earlier than the new one, so a key with an equal time
    // can only be here.
    if (it != keys_.end() && it->time == key.time) {
        return -1;
    }
    // Take the index before inserting: insert may reallocate.
    const auto index = it - keys_.begin();
    keys_.insert(it, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0.0f, 0.0f});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    // Written negated so that a NaN time also returns here. Past both range tests, time lies
    // strictly between the first and last keys, so the search below finds a key that has a
    // predecessor.
    if (!(time > keys_.front().time)) {
        return keys_.front().value;
    }
    if (!(time < keys_.back().time)) {
        return keys_.back().value;
    }

    // First key strictly after time; the one before it starts the segment.
    // Strictness skips zero-length segments between keys sharing a time.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);

    // Must precede the blend, where an infinite tangent would give an infinite or NaN result.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }

    // Never zero, since k0.time <= time < k1.time.
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights: at s = 0.5 they are 0.5, 0.125, 0.5 and -0.125.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit time, the basis is per unit s, hence the dt.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve Curves::CreateSmoothCurve(float d) {
    return AnimationCurve{Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, Keyframe{1.0f, d, 0.0f, 0.0f}};
}

AnimationCurve Curves::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; with slope 0 the two keys form a jump from v0 to v1.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}};
}

}  // namespace korvel
