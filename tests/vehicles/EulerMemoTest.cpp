#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "vehicles/EulerMemo.h"

namespace dashvale {
namespace {

bool SameBits(const korvel::Quaternion& a, const korvel::Quaternion& b) {
    for (int i = 0; i < 4; ++i) {
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
    }
    return true;
}

TEST(EulerMemoTest, EveryAnswerIsExactlyTheRotationOfTheAnglesAskedFor) {
    // Repeats, changes in one angle only, a signed zero after a plain one (which math::Euler may turn the
    // other way) and angles that are not numbers, one after another through the same memo.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float x, y, z;
    } asked[] = {{10.0f, 0.0f, 5.0f},  {10.0f, 0.0f, 5.0f},   {10.0f, 0.0f, 5.5f},  {10.0f, 0.0f, 5.5f},
                 {0.0f, 0.0f, 0.0f},   {-0.0f, 0.0f, -0.0f},  {-0.0f, 0.0f, -0.0f}, {0.0f, 0.0f, 0.0f},
                 {0.0f, 90.0f, 0.0f},  {0.0f, 90.00001f, 0.0f}, {nan, 0.0f, 0.0f},  {nan, 0.0f, 0.0f},
                 {359.0f, -1.0f, 720.0f}, {10.0f, 0.0f, 5.0f}};
    EulerMemo memo;
    for (const auto& a : asked) {
        const korvel::Quaternion expected = korvel::math::Euler(a.x, a.y, a.z);
        EXPECT_TRUE(SameBits(memo(a.x, a.y, a.z), expected)) << a.x << ", " << a.y << ", " << a.z;
    }
}

}  // namespace
}  // namespace dashvale
