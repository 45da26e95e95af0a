/*
 * Checks the generated sound library by measuring samples instead of comparing recordings. Most
 * tests walk the shared library group by group, while two build a second library to compare with
 * it, one with samples and one without. The parameterized tests at the end take the first clip of
 * a named group, trim it to its sounding part and judge brightness or pitch movement by counting
 * zero crossings. Loops and one-shot sounds follow different rules for length and for their ends.
 */
#include <gtest/gtest.h>

#include "SoundMeasures.h"
#include "content/sound/SoundLibrary.h"
#include "content/sound/Synth.h"

namespace dashvale::testing {
namespace {

using sound::SoundLibrary;

// The largest positive 16-bit sample, and the value at which the conversion to a clip clamps. A
// peak equal to it may therefore be a cut-off one, which is why the test below wants less.
constexpr int kFullScale = 32767;

TEST(SoundLibraryTest, EverySoundIsShortCleanAndAtRestAtItsEnds) {
    const SoundLibrary& library = SoundLibrary::Shared();
    for (const auto& [group, clips] : library.groups()) {
        ASSERT_GE(clips.size(), 1u) << group;
        ASSERT_LE(clips.size(), 3u) << group;
        for (const auto& clip : clips) {
            const auto& s = clip->samples();
            SCOPED_TRACE(clip->name());
            EXPECT_EQ(clip->channels(), 1) << "mono, so it can be placed in the world";
            const int peak = SoundMeasures::Peak(s);
            EXPECT_GT(peak, kFullScale / 3) << "loud enough to be heard";
            EXPECT_LT(peak, kFullScale) << "never clipped";
            // A loop is cut in the middle of its sound and need not be quiet at its ends. What
            // counts there is the join, which the next test measures. It also gets a longer limit,
            // 8.5 s against 2 s.
            if (library.IsLoop(group)) {
                EXPECT_LE(clip->length(), 8.5f);
                continue;
            }
            EXPECT_LE(clip->length(), 2.0f);
            // A one-shot has to begin and end below 327, one percent of full scale, because a
            // sudden step from or to silence is heard as a click.
            EXPECT_LT(std::abs(s.front()), kFullScale / 100);
            EXPECT_LT(std::abs(s.back()), kFullScale / 100);
        }
    }
}

TEST(SoundLibraryTest, LoopsJoinWithoutAClick) {
    const SoundLibrary& library = SoundLibrary::Shared();
    int loops = 0;
    for (const auto& [group, clips] : library.groups()) {
        if (!library.IsLoop(group)) continue;
        ++loops;
        for (const auto& clip : clips) {
            const auto& s = clip->samples();
            // The step from the last sample back to the first is no bigger than the steps inside the sound.
            EXPECT_LE(std::abs(int(s.back()) - int(s.front())), SoundMeasures::LargestStep(s)) << clip->name();
        }
    }
    // The count keeps the test from passing on nothing: if no group were reported as a loop, the
    // checks above would not run.
    EXPECT_EQ(loops, 5) << "menu music, engine, skid, water and wind";
}

TEST(SoundLibraryTest, TheSameBuildGivesTheSameSamples) {
    // A second build in the same process also shows whether a build leaves state behind that
    // changes the next one, such as a noise generator that runs on.
    const SoundLibrary again = SoundLibrary::Build();
    for (const auto& [group, clips] : SoundLibrary::Shared().groups()) {
        const auto& rebuilt = again.Clips(group);
        // Asserted before the loop, which indexes both lists by the length of one of them.
        ASSERT_EQ(rebuilt.size(), clips.size()) << group;
        for (std::size_t i = 0; i < clips.size(); ++i) EXPECT_EQ(rebuilt[i]->samples(), clips[i]->samples()) << group;
    }
}

TEST(SoundLibraryTest, WithoutSamplesEveryClipStillLastsAsLong) {
    // Taken before samples are switched off. Were the shared library first built after that, the
    // tests that measure it would find empty clips.
    const SoundLibrary& heard = SoundLibrary::Shared();
    // The switch is static and outlives this test. A destructor puts it back even when an ASSERT
    // leaves the function early.
    struct KeepSamplesAgain {
        ~KeepSamplesAgain() { sound::Signal::KeepClipSamples(true); }
    } restore;
    sound::Signal::KeepClipSamples(false);
    const SoundLibrary silent = SoundLibrary::Build();
    for (const auto& [group, clips] : heard.groups()) {
        const auto& timed = silent.Clips(group);
        ASSERT_EQ(timed.size(), clips.size()) << group;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            SCOPED_TRACE(clips[i]->name());
            EXPECT_EQ(timed[i]->name(), clips[i]->name());
            EXPECT_EQ(timed[i]->frameCount(), clips[i]->frameCount()) << "pooled sounds are handed back by length";
            EXPECT_EQ(timed[i]->length(), clips[i]->length());
            // Shows that the switch took effect. Without it, two ordinary builds would pass the
            // length checks as well.
            EXPECT_TRUE(timed[i]->samples().empty());
        }
    }
}

TEST(SoundLibraryTest, VariationsOfAGroupDiffer) {
    for (const auto& [group, clips] : SoundLibrary::Shared().groups()) {
        // Starts at the second clip and compares with the first, so a group with a single clip has
        // nothing to check.
        for (std::size_t i = 1; i < clips.size(); ++i) EXPECT_NE(clips[i]->samples(), clips[0]->samples()) << group;
    }
}

/// Brightness (zero crossings per second while it sounds) of sounds whose names promise a character.
struct Character {
    // Looks up the clips and also becomes the suffix of the test's name, where googletest allows
    // letters and digits but no spaces or dashes.
    const char* group;
    // Both limits are inclusive and count crossings, not cycles. A pure tone crosses zero twice
    // per cycle, so 2000 stands for about 1000 Hz.
    double lowest;
    double highest;
};

class SoundCharacter : public ::testing::TestWithParam<Character> {};

TEST_P(SoundCharacter, SoundsLikeItsName) {
    const auto& clip = SoundLibrary::Shared().Clips(GetParam().group).front();
    // Trimmed first, because a long quiet tail would add time with few crossings and make a bright
    // sound measure as dull.
    const auto [from, to] = SoundMeasures::Sounding(clip->samples());
    const double rate = SoundMeasures::CrossingRate(clip->samples(), from, to);
    EXPECT_GE(rate, GetParam().lowest);
    EXPECT_LE(rate, GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, SoundCharacter,
    ::testing::Values(Character{"collectCoin", 2000, 8000},       // a bright chime
                      Character{"drawSwords", 4000, 12000},       // metal ringing high
                      Character{"skiddingLoop", 2500, 9000},      // a hiss
                      Character{"vehicleLandSoft", 0, 500},       // a thud
                      Character{"vehicleLandHard", 0, 800},
                      Character{"driveGroundLoop", 0, 900},       // an engine's low firing
                      Character{"vehicleKilled", 0, 2500},        // a rumbling blast
                      Character{"chestLand", 0, 1200}),
    [](const ::testing::TestParamInfo<Character>& param) { return std::string(param.param.group); });

/// Sounds that rise or fall: the pitch of the first and last thirds of their sounding part.
struct Contour {
    const char* group;
    bool rises;
};

class SoundContour : public ::testing::TestWithParam<Contour> {};

TEST_P(SoundContour, MovesInPitchTheWayItsNameSays) {
    const auto& clip = SoundLibrary::Shared().Clips(GetParam().group).front();
    const auto [from, to] = SoundMeasures::Sounding(clip->samples());
    // Integer division may drop up to two samples. The end window is counted back from the end, so
    // they fall into the middle third, which is not measured.
    const std::size_t third = (to - from) / 3;
    const double start = SoundMeasures::CrossingRate(clip->samples(), from, from + third);
    const double end = SoundMeasures::CrossingRate(clip->samples(), to - third, to);
    // The change must be at least a fifth to count as movement: from 1000 crossings per second, a
    // rising sound has to end above 1200 and a falling one below about 833.
    if (GetParam().rises) {
        EXPECT_GT(end, start * 1.2);
    } else {
        EXPECT_LT(end, start / 1.2);
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, SoundContour,
                         ::testing::Values(Contour{"pawnFall", false}, Contour{"raceLost", false},
                                           Contour{"slowMotion", false}, Contour{"chargePower", true},
                                           Contour{"chestJump", true}, Contour{"rewardZoomIn", true},
                                           Contour{"rampTakeOff", true}),
                         [](const ::testing::TestParamInfo<Contour>& param) { return std::string(param.param.group); });

}  // namespace
}  // namespace dashvale::testing
