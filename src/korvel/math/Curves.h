#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace korvel {

// Tangents are slopes (value units per time unit). An infinite tangent on
// either side of a segment holds the left key's value until the next key,
// which is how designers author stepped curves.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// Piecewise cubic Hermite curve. Outside the key range it holds the first or
// last value, so gameplay code can feed it unclamped times.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys sharing a time are kept in the given
    // order and form a jump.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Returns the index of the new key, or -1 when a key already sits at
    // that time (the existing key wins, so repeated edits are idempotent).
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);

    // An empty curve evaluates to 0.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t length() const { return keys_.size(); }

private:
    std::vector<Keyframe> keys_;
};

// Factory for the curves gameplay code asks for by shape rather than by keys.
class Curves {
public:
    Curves() = delete;

    // Eases from 0 at t = 0 to d at t = 1 as d * (3t^2 - 2t^3), flat at both ends.
    static AnimationCurve CreateSmoothCurve(float d);

    // Straight line through (t0, v0) and (t1, v1), flat outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
};

}  // namespace korvel
