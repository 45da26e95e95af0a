/*
 * Checks when a prop breaks and what follows: the prop is deactivated, its debris is released and
 * a sound may play. The first tests call Break directly, with tables of cases for the rules and
 * for the sound limit. The later ones go through OnCollisionEnter, which starts a delayed break
 * only for a thrown prop near enough to the camera.
 */
#include "props/PropFixture.h"

namespace dashvale::testing {
namespace {

struct BreakCase {
    const char* name;
    bool breakable;
    bool alreadyBroken;
    bool expectGone;    ///< the prop is deactivated
    bool expectDebris;  ///< its skin burst into debris
};

class PropBreakRulesTest : public PropTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(PropBreakRulesTest, BreaksOnlyWhatMayBreak) {
    const BreakCase& c = GetParam();
    Prop* prop = MakeProp(c.breakable);
    prop->broken = c.alreadyBroken;
    // Fetched before the break, while the effect still belongs to the skin.
    DestructionEffect* debris = prop->skin->breakEffect.Get();
    prop->Break(korvel::Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(!prop->gameObject()->activeSelf(), c.expectGone);
    EXPECT_EQ(debris->gameObject()->activeInHierarchy(), c.expectDebris);
    // The debris leaves its skin, so the prop's deactivation does not take it along.
    EXPECT_EQ(debris->transform()->parent() == nullptr, c.expectDebris);
    // A breakable prop is broken afterwards in either case. For an unbreakable one this line
    // demands nothing.
    EXPECT_TRUE(prop->broken || !c.breakable);
}

INSTANTIATE_TEST_SUITE_P(Rules, PropBreakRulesTest,
                         ::testing::Values(BreakCase{"Intact", true, false, true, true},
                                           BreakCase{"AlreadyBroken", true, true, false, false},
                                           BreakCase{"Unbreakable", false, false, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

struct SoundCase {
    const char* name;
    std::vector<double> breakAt;  ///< s of game time after the first break
    int expectedSounds;
};

class PropBreakSoundTest : public PropTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(PropBreakSoundTest, OneBreakSoundPerQuarterSecond) {
    const SoundCase& c = GetParam();
    RunSeconds(1.0);  // away from the clock's start, so the first break is not mistaken for a recent one
    double now = 0.0;
    for (double at : c.breakAt) {
        // The times count from the first break, so only the difference is run: 0.0, 0.2, 0.3 runs
        // 0, 0.2 and then 0.1 s.
        RunSeconds(at - now);
        now = at;
        // A new prop each time, since one that is already broken would not break again.
        MakeProp()->Break(korvel::Vector3(0.0f));
    }
    EXPECT_EQ(SoundsPlaying(), c.expectedSounds);
}

// In the last case the break at 0.2 is silent and the one at 0.3 is heard, because the wait counts
// from the sound at 0.0. Counted from the silent break, the gap would be 0.1 s and only one sound
// would play.
INSTANTIATE_TEST_SUITE_P(Limit, PropBreakSoundTest,
                         ::testing::Values(SoundCase{"One", {0.0}, 1}, SoundCase{"TwoAtOnce", {0.0, 0.0}, 1},
                                           SoundCase{"TwoWithinTheLimit", {0.0, 0.2}, 1},
                                           SoundCase{"TwoApart", {0.0, 0.3}, 2},
                                           SoundCase{"BlockedOnesDoNotExtendTheWait", {0.0, 0.2, 0.3}, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

// A plain test on a parameterised fixture: it has no parameter, so GetParam must not be called
// here.
TEST_F(PropBreakSoundTest, ABreakAlsoCountsForOtherProps) {
    RunSeconds(1.0);
    MakeProp()->Break(korvel::Vector3(0.0f));
    // No frame runs after the break, so the recorded time must equal the current one.
    EXPECT_FLOAT_EQ(gameLogic->lastPlayedDestroySoundTime, korvel::Time::time);
}

TEST_F(PropTest, APropThatIsNotThrownIsNotUsedUpByContacts) {
    Prop* prop = MakeProp();
    korvel::Collision contact;
    // A real impulse, so that the missing grab and throw are what keeps the break from starting.
    contact.impulse = korvel::Vector3(0.0f, 10.0f, 0.0f);
    prop->OnCollisionEnter(contact);
    EXPECT_FALSE(prop->breakSequenceRunning());
}

TEST_F(PropTest, AThrownPropBreaksOnItsOwnAfterAHit) {
    Prop* prop = MakeProp();
    // Puts the camera at the origin, within the effects range. The link outlives the test, so the
    // last line sets it back to "no camera".
    Var::links.cameraPosition = [] { return std::optional<korvel::Vector3>(korvel::Vector3(0.0f)); };
    prop->grabbed = true;
    prop->throwed = true;
    prop->OnCollisionEnter(korvel::Collision{});
    EXPECT_TRUE(prop->breakSequenceRunning());
    // Stops 0.1 s before the delay ends. The next run goes 0.1 s beyond it, which pins the moment
    // from both sides.
    RunSeconds(Prop::THROWN_BREAK_DELAY - 0.1);
    EXPECT_FALSE(prop->broken);
    RunSeconds(0.2);
    EXPECT_TRUE(prop->broken);
    EXPECT_FALSE(prop->gameObject()->activeSelf());
    Var::links.cameraPosition = [] { return std::optional<korvel::Vector3>(); };
}

TEST_F(PropTest, FarAwayContactsAreIgnored) {
    Prop* prop = MakeProp();
    // Set up like the thrown prop above, so the absent camera is the difference that matters.
    prop->grabbed = true;
    prop->throwed = true;
    prop->OnCollisionEnter(korvel::Collision{});  // no camera: nothing is within the effects range
    EXPECT_FALSE(prop->breakSequenceRunning());
}

}  // namespace
}  // namespace dashvale::testing
