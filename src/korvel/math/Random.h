#pragma once

#include "korvel/math/Math.h"

#include <cstdint>

namespace korvel {

// One process-wide xorshift128 generator, so a single InitState() makes a
// whole play session replayable. Every mapping from raw bits to ranges is
// done here with plain integer and IEEE float arithmetic (no std
// distributions, no trigonometry), so a seed yields the same values with any
// compiler or standard library.
//
// Not thread-safe: call it from the game thread only. Until InitState() is
// called the generator behaves as if seeded with 0.
class Random {
public:
    struct State {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        std::uint32_t z = 0;
        std::uint32_t w = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    Random() = delete;

    static void InitState(int seed);

    // Save and restore, e.g. to draw the same values again. Setting the
    // all-zero state (from which xorshift never escapes) reseeds with 0.
    static State state();
    static void state(const State& s);

    // Raw 32 bits; every other draw is built from these.
    static std::uint32_t NextUInt();

    // Uniform in [min, max); returns min when max <= min. Exactly unbiased.
    static int Range(int min, int max);

    // Uniform in [min, max], both ends reachable; the order of the bounds
    // does not matter.
    static float Range(float min, float max);

    // Uniform in [0, 1], both 0 and 1 included.
    static float value();

    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();

    // Uniformly distributed unit quaternion.
    static Quaternion rotation();
    static Quaternion rotationUniform() { return rotation(); }

    // Maps raw bits to [0, 1]: the top 24 bits over 2^24 - 1, so the
    // all-zero and all-one patterns hit 0 and 1 exactly. One correctly
    // rounded division keeps the result identical on every platform.
    static float BitsToValue(std::uint32_t bits);

private:
    static constexpr State StateFromSeed(int seed) {
        std::uint32_t s[4] = {static_cast<std::uint32_t>(seed), 0, 0, 0};
        for (std::uint32_t i = 0; i < 3; ++i) {
            s[i + 1] = 1812433253u * (s[i] ^ (s[i] >> 30)) + i + 1;
        }
        return State{s[0], s[1], s[2], s[3]};
    }

    static State state_;
};

}  // namespace korvel
