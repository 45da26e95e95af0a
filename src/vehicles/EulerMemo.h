#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "korvel/math/Math.h"

namespace dashvale {

/// `math::Euler` of the angles it was last given, kept: a racer's tilt and heading settle on steady
/// stretches, where the same angles come back step after step. The angles are compared bit for bit, so the
/// rotation handed out is always exactly the one `math::Euler` gives for them.
class EulerMemo {
public:
    korvel::Quaternion operator()(float x, float y, float z) {
        const std::array<std::uint32_t, 3> key{std::bit_cast<std::uint32_t>(x), std::bit_cast<std::uint32_t>(y),
                                               std::bit_cast<std::uint32_t>(z)};
        if (!known_ || key != key_) {
            key_ = key;
            rotation_ = korvel::math::Euler(x, y, z);
            known_ = true;
        }
        return rotation_;
    }

private:
    bool known_ = false;
    std::array<std::uint32_t, 3> key_{};
    korvel::Quaternion rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace dashvale
