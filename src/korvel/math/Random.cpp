#include "korvel/math/Random.h"

#include <cmath>

// Fusing a*b+c into one FMA changes the last bit of results, and in the
// rejection loops below that can flip an accept/reject decision and shift
// the whole sequence. Clang fuses by default on ARM (Android) and GCC does
// whenever the target has FMA, so forbid it for this file.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#elif defined(_MSC_VER)
#pragma fp_contract(off)
#endif

namespace korvel {

constinit Random::State Random::state_ = Random::StateFromSeed(0);

void Random::InitState(int seed) { state_ = StateFromSeed(seed); }

Random::State Random::state() { return state_; }

void Random::state(const State& s) {
    // All-zero is the one state xorshift never leaves; treat it as seed 0
    // rather than silently producing zeros forever.
    state_ = (s == State{}) ? StateFromSeed(0) : s;
}

std::uint32_t Random::NextUInt() {
    State& s = state_;
    std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ (t ^ (t >> 8));
    return s.w;
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Lemire's multiply-shift with rejection: exactly uniform, and the
    // division only runs in the rare case the low word lands in the biased
    // zone. span fits in 32 bits even for the full int range.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float Random::BitsToValue(std::uint32_t bits) {
    constexpr float kMax24 = 16777215.0f;  // 2^24 - 1, exact in a float
    return static_cast<float>(bits >> 8) / kMax24;
}

float Random::value() { return BitsToValue(NextUInt()); }

float Random::Range(float min, float max) {
    const float v = value();
    // Weighting both ends (instead of min + (max - min) * v) makes v = 1
    // land exactly on max and cannot overflow for huge spans.
    const float r = min * (1.0f - v) + max * v;
    // The two roundings can still step one ulp outside the bounds.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return r < lo ? lo : (r > hi ? hi : r);
}

namespace {

// [-1, 1] with both ends reachable, so samplers can touch their boundary.
float SignedUnit() { return Random::value() * 2.0f - 1.0f; }

}  // namespace

Vector3 Random::insideUnitSphere() {
    // Rejection from the cube: exact and reproducible, unlike cube-root and
    // trig based constructions whose libm results differ across platforms.
    for (;;) {
        const float x = SignedUnit();
        const float y = SignedUnit();
        const float z = SignedUnit();
        if (x * x + y * y + z * z <= 1.0f) {
            return Vector3(x, y, z);
        }
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const float x = SignedUnit();
        const float y = SignedUnit();
        if (x * x + y * y <= 1.0f) {
            return Vector2(x, y);
        }
    }
}

Vector3 Random::onUnitSphere() {
    // Marsaglia (1972): a uniform point in the unit disc lifts to a uniform
    // point on the sphere using only a square root.
    for (;;) {
        const float a = SignedUnit();
        const float b = SignedUnit();
        const float s = a * a + b * b;
        if (s < 1.0f) {
            const float f = 2.0f * std::sqrt(1.0f - s);
            return Vector3(a * f, b * f, 1.0f - 2.0f * s);
        }
    }
}

Quaternion Random::rotation() {
    // Marsaglia's construction for the 4-sphere: two disc samples, the
    // second rescaled so the four components have unit length.
    float x1 = 0.0f;
    float y1 = 0.0f;
    float s1 = 0.0f;
    do {
        x1 = SignedUnit();
        y1 = SignedUnit();
        s1 = x1 * x1 + y1 * y1;
    } while (s1 >= 1.0f);

    float x2 = 0.0f;
    float y2 = 0.0f;
    float s2 = 0.0f;
    do {
        x2 = SignedUnit();
        y2 = SignedUnit();
        s2 = x2 * x2 + y2 * y2;
    } while (s2 >= 1.0f || s2 == 0.0f);

    const float f = std::sqrt((1.0f - s1) / s2);
    return Quaternion(x1, y1, x2 * f, y2 * f);
}

}  // namespace korvel
