#pragma once

#include <cstdint>

namespace dashvale::content {

/// The reward screens' own small generator for decoration (confetti, bursts): drawing from the game's shared
/// generator would shift the numbers the races and prizes draw.
class EffectRandom {
public:
    explicit EffectRandom(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}

    /// In [0, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float Range(float min, float max) { return min + (max - min) * Next(); }

private:
    std::uint32_t state_;
};

}  // namespace dashvale::content
