/*
 * Pins down which clip AudioGroup::GetClip returns for each group type, including lists with no
 * clip, one clip or the same clip twice. Clips are compared by pointer, not by name. Tests that
 * depend on chance seed the shared generator first, so their draws repeat from run to run.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "korvel/math/Random.h"
#include "services/AudioGroup.h"

namespace dashvale::testing {
namespace {

// Each call makes a separate clip, so clips with the same name still count as different.
korvel::AudioClipPtr Named(const char* name) { return korvel::AudioClip::Create(name, {0, 0}, 1, 1000); }

// With two clips, ruling out the last leaves a single choice, so the result does not depend on the
// seed.
TEST(AudioGroupTest, RandomNotLastAlternatesStrictlyBetweenTwoClips) {
    AudioGroup group;
    group.type = AudioGroup::Type::RandomNotLast;
    group.clipList = {Named("a"), Named("b")};
    korvel::AudioClipPtr previous = group.GetClip();
    for (int i = 0; i < 20; ++i) {
        const korvel::AudioClipPtr next = group.GetClip();
        ASSERT_NE(next, previous);
        previous = next;
    }
}

TEST(AudioGroupTest, RandomNotLastNeverRepeatsAndReachesEveryOtherClip) {
    korvel::Random::InitState(7);
    AudioGroup group;
    group.type = AudioGroup::Type::RandomNotLast;
    group.clipList = {Named("a"), Named("b"), Named("c")};
    std::map<std::string, int> seen;
    // Starts as null, so the first comparison also checks that a clip came back at all.
    korvel::AudioClipPtr previous;
    for (int i = 0; i < 300; ++i) {
        const korvel::AudioClipPtr next = group.GetClip();
        ASSERT_NE(next, previous);
        ++seen[next->name()];
        previous = next;
    }
    // 300 draws over three clips average 100 each, and 70 leaves room for chance. A clip never
    // drawn is looked up as 0 and fails.
    for (const char* name : {"a", "b", "c"}) EXPECT_GT(seen[name], 70) << name;
}

struct SelectionCase {
    const char* name;
    AudioGroup::Type type;
    int clips;
    bool alwaysFirst;
};

class Selection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(Selection, PicksTheFirstClipUnlessTheTypeIsRandom) {
    korvel::Random::InitState(3);
    AudioGroup group;
    group.type = GetParam().type;
    for (int i = 0; i < GetParam().clips; ++i) group.clipList.push_back(Named("clip"));
    bool onlyFirst = true;
    // One pick other than the front clears the flag for good. The random types therefore need just
    // one different clip in 50 draws, while the others must return the front each time.
    for (int i = 0; i < 50; ++i) onlyFirst &= group.GetClip() == group.clipList.front();
    EXPECT_EQ(onlyFirst, GetParam().alwaysFirst);
}

using Type = AudioGroup::Type;
// Sequence and Velocity are expected to behave like One here: repeated calls do not step through
// the list. RandomNotLast with a single clip has to repeat it.
INSTANTIATE_TEST_SUITE_P(Types, Selection,
                         ::testing::Values(SelectionCase{"One", Type::One, 3, true},
                                           SelectionCase{"Sequence", Type::Sequence, 3, true},
                                           SelectionCase{"Velocity", Type::Velocity, 3, true},
                                           SelectionCase{"RandomNotLastWithOneClip", Type::RandomNotLast, 1, true},
                                           SelectionCase{"Random", Type::Random, 3, false},
                                           SelectionCase{"RandomNotLast", Type::RandomNotLast, 3, false}),
                         [](const ::testing::TestParamInfo<SelectionCase>& param) {
                             // Becomes part of the test's name, so the case names must be unique
                             // and free of spaces and punctuation.
                             return std::string(param.param.name);
                         });

TEST(AudioGroupTest, NoClipsGiveNoneAndTheSameClipListedTwiceStillGivesIt) {
    AudioGroup group;
    group.type = AudioGroup::Type::RandomNotLast;
    EXPECT_EQ(group.GetClip(), nullptr);
    const korvel::AudioClipPtr only = Named("only");
    // Both entries are the same pointer, so the second call finds nothing that differs from the
    // last clip and still has to return one.
    group.clipList = {only, only};
    EXPECT_EQ(group.GetClip(), only);
    EXPECT_EQ(group.GetClip(), only);
}

}  // namespace
}  // namespace dashvale::testing
