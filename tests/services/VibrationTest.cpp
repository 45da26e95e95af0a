/*
 * Checks that vibration requests reach the platform device with the right length and are dropped
 * while the switch is off. A recording device stands in for the hardware and keeps each impulse in
 * order, so a test can compare the whole list, including an empty one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Haptics.h"
#include "services/Vibration.h"

namespace dashvale::testing {
namespace {

class RecordingHaptics final : public HapticsDevice {
public:
    void Vibrate(int milliseconds) override { impulses.push_back(milliseconds); }
    std::vector<int> impulses;
};

class VibrationTest : public ::testing::Test {
protected:
    void SetUp() override { Haptics::SetDevice(&device); }
    void TearDown() override {
        // The device is a member of the fixture and dies with it, so the global pointer must be
        // cleared first. The switch is global as well and would otherwise stay off for later
        // tests.
        Haptics::SetDevice(nullptr);
        Vibration::enabled = true;
    }
    RecordingHaptics device;
};

struct ImpactCase {
    bool enabled;
    int index;
    std::vector<int> expected;
};

class ImpactTest : public VibrationTest, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(ImpactTest, StrengthsMapToTheirLengthsWhenSwitchedOn) {
    Vibration::enabled = GetParam().enabled;
    Vibration::Impact(GetParam().index);
    EXPECT_EQ(device.impulses, GetParam().expected);
}

// Indices outside 0 to 2, on either side, produce no impulse.
INSTANTIATE_TEST_SUITE_P(Impacts, ImpactTest,
                         ::testing::Values(ImpactCase{true, 0, {40}}, ImpactCase{true, 1, {80}},
                                           ImpactCase{true, 2, {150}}, ImpactCase{true, 3, {}},
                                           ImpactCase{true, -1, {}}, ImpactCase{false, 0, {}},
                                           ImpactCase{false, 2, {}}));

TEST_F(VibrationTest, VibrateHonoursTheSwitch) {
    Vibration::Vibrate(25);
    Vibration::enabled = false;
    Vibration::Vibrate(25);
    EXPECT_EQ(device.impulses, std::vector<int>{25});
}

}  // namespace
}  // namespace dashvale::testing
