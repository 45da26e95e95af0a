/*
 * Tests the ring of swords on its holder: how many swords are dealt, what spends them, what a
 * touch kills or breaks, and how the ring moves and is granted. The fixture fills the catalogue
 * with the game's ring, and arming a pawn gives it an instance made from there. Touches are passed
 * straight to the ring's trigger handler, so no physics overlap is needed and distances between
 * racers do not decide a hit. Tuning has to be set before arming, and the swords need a moment to
 * be dealt before they can strike racers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "catalogue/ResourceManager.h"
#include "content/items/MeleeRingTemplate.h"
#include "items/MeleeRing.h"
#include "items/MeleeWeapon.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/BoxCollider.h"
#include "korvel/physics/SphereCollider.h"
#include "props/Prop.h"
#include "racers/Opponent.h"
#include "racers/PlayerTestContext.h"

namespace dashvale::testing {
namespace {

/// The player in a race on the long straight pipe, wearing the game's own ring of swords, among opponents
/// and props it can touch. Touches are handed to the ring as its trigger volume would.
class MeleeRingTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        race->gameObject()->SetActive(false);  // places stay where the race put them
        // A worn power-up hangs under the holder's graphics holder, so a pawn needs one before it
        // is armed.
        GiveGraphicsHolder(*player);
        resources = engine.CreateGameObject("Managers")->AddComponent<ResourceManager>();
        // Puts the ring into the catalogue entry that Arm reads, so it must run before any test
        // arms a pawn.
        content::FillMeleeRing(engine, *resources);
    }

    void TearDown() override {
        // Clears the global pointer before the base fixture tears down, so nothing later reaches
        // this test's catalogue through it.
        The::resources = nullptr;
        PlayerTest::TearDown();
    }

    void GiveGraphicsHolder(Pawn& pawn) {
        pawn.graphicsHolder = engine.CreateGameObject("GraphicsHolder", pawn.transform())->transform();
    }

    /// The catalogue's ring on `owner`, as a weapon pickup hands it over.
    MeleeRing& Arm(Pawn& owner) {
        // The catalogue holds the template; the ring the tests work with is the one found on the
        // owner afterwards.
        owner.SetWeapon(resources->weapons.meleeRing.Get());
        auto* ring = dynamic_cast<MeleeRing*>(owner.powerUp.Get());
        EXPECT_NE(ring, nullptr);
        return *ring;
    }
    /// Long past the swords being dealt out.
    void WaitUntilArmed() { Step(30); }

    /// A racing opponent `ahead` of the player, with the contact volume a racer carries.
    Opponent& Rival(float ahead = 30.0f) {
        Opponent& opponent = Spawn<Opponent>(player->position.z + ahead);
        // The ring spares a racer that is not driving, so without this flag a touch would prove
        // nothing.
        opponent.driving = true;
        auto* volume = opponent.gameObject()->AddComponent<korvel::SphereCollider>();
        volume->SetTrigger(true);
        opponent.collider = volume;
        return opponent;
    }
    void Touch(MeleeRing& ring, Pawn& pawn) { ring.OnTriggerEnter(*pawn.collider); }

    Prop& AProp(bool breakable) {
        korvel::GameObject* object = engine.CreateGameObject("Obstacle");
        auto* prop = object->AddComponent<Prop>();
        prop->breakable = breakable;
        object->AddComponent<korvel::BoxCollider>();
        return *prop;
    }
    // A prop has its collider looked up on its object, whereas a pawn carries a reference to its
    // own.
    void Touch(MeleeRing& ring, Prop& prop) { ring.OnTriggerEnter(*prop.GetComponent<korvel::BoxCollider>()); }

    /// The swords' angles around the ring in list order, degrees from the first, each in [0, 360).
    static std::vector<float> SwordAngles(const MeleeRing& ring) {
        std::vector<float> angles;
        for (const korvel::Ref<Weapon>& held : ring.weapons) {
            const korvel::Vector3 at = held->transform()->localPosition();
            angles.push_back(std::atan2(at.z, at.x) * korvel::math::Rad2Deg);
        }
        for (float& angle : angles) angle = std::fmod(angle - angles.front() + 720.0f, 360.0f);
        return angles;
    }

    ResourceManager* resources = nullptr;
};

// A positive ring duration overrides the sword count: 3.5 s at 1 s each rounds up to 4 swords, and
// 3 s at 0.5 s gives 6. An interval of 0 is taken as 1 s, so 2.5 s gives 3 instead of dividing by
// zero.
TEST_F(MeleeRingTest, TheTuningSetsHowManySwordsTheRingDealsOut) {
    struct Case {
        const char* name;
        float ringDuration;
        float singleSwordDuration;
        int swordCount;
        int swords;
    };
    const Case cases[] = {
        {"no duration: the sword count", 0.0f, 1.0f, 8, 8},
        {"a duration: one sword per interval, rounded up", 3.5f, 1.0f, 8, 4},
        {"a duration of whole intervals", 3.0f, 0.5f, 8, 6},
        {"an interval of nothing counts as one second", 2.5f, 0.0f, 8, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tuning.config.meleeRingDuration = c.ringDuration;
        tuning.config.singleSwordDuration = c.singleSwordDuration;
        tuning.config.swordCount = c.swordCount;
        // The previous ring is still held here, so each case after the first also replaces one
        // ring with another.
        const MeleeRing& ring = Arm(*player);
        EXPECT_EQ(static_cast<int>(ring.weapons.size()), c.swords);
        EXPECT_EQ(ring.amount, c.swords);
        Step();
    }
}

TEST_F(MeleeRingTest, EachHitSpendsTheFirstSwordTheRestSpreadOutAndTheEighthHitTakesTheRingAway) {
    MeleeRing& ring = Arm(*player);
    Step(10 * 50);  // ten seconds: with the default tuning the ring never runs out on its own
    ASSERT_EQ(ring.weapons.size(), 8u);
    for (int hit = 1; hit <= 8; ++hit) {
        SCOPED_TRACE(hit);
        // The hit takes this sword off the list, so a reference is kept to check that its object
        // was switched off.
        const korvel::Ref<Weapon> first = ring.weapons.front();
        Opponent& victim = Rival(10.0f * static_cast<float>(hit));
        Touch(ring, victim);
        EXPECT_TRUE(victim.dead);
        EXPECT_FALSE(first->gameObject()->activeSelf()) << "the first sword of the list took the hit";
        // The combo grows by one per hit and stops at the tuned maximum, while swords go on being
        // spent.
        EXPECT_EQ(player->comboAmount, std::min(hit, tuning.config.maxCombo));
        const std::size_t left = static_cast<std::size_t>(8 - hit);
        ASSERT_EQ(ring.weapons.size(), left);
        const std::vector<float> angles = SwordAngles(ring);
        for (std::size_t i = 0; i < left; ++i) {
            // The remaining swords share the full circle evenly: with seven left, sword 1 is
            // expected at about 51.4 degrees and sword 2 at about 102.9.
            EXPECT_NEAR(angles[i], 360.0f * static_cast<float>(i) / static_cast<float>(left), 0.01f) << "sword " << i;
            const korvel::Vector3 at = ring.weapons[i]->transform()->localPosition();
            EXPECT_NEAR(korvel::math::Magnitude(korvel::Vector2(at.x, at.z)), MeleeRing::radius, 1e-4f);
        }
        // The power-up stops counting as active with the eighth hit itself, before the step after
        // which the reference must be empty.
        EXPECT_EQ(player->powerUpActive, hit < 8);
    }
    Step();
    EXPECT_FALSE(player->powerUp) << "the spent ring is gone";
}

// Running out by time differs from running out by hits: the last sword expires, yet the empty ring
// remains the holder's active power-up.
TEST_F(MeleeRingTest, WithARingDurationTheSwordsGoOneAnIntervalAndTheEmptyRingStaysHeld) {
    tuning.config.meleeRingDuration = 3.5f;
    tuning.config.singleSwordDuration = 1.0f;
    const MeleeRing& ring = Arm(*player);
    const struct {
        float at;  ///< s after the pickup
        // Samples fall half an interval from each expiry, so a step more or less cannot change the
        // count. Four swords come from 3.5 s at 1 s each, rounded up.
        std::size_t swords;
    } timeline[] = {{0.5f, 4}, {1.5f, 3}, {2.5f, 2}, {3.5f, 1}, {4.5f, 0}};
    float now = 0.0f;
    for (const auto& moment : timeline) {
        // Rounding matters because the division may land just under a whole number: one second is
        // 50 steps, and truncating could give 49.
        Step(static_cast<int>(std::lround((moment.at - now) / korvel::Time::fixedDeltaTime)));
        now = moment.at;
        EXPECT_EQ(ring.weapons.size(), moment.swords) << moment.at << " s after the pickup";
    }
    EXPECT_TRUE(player->powerUpActive);
    EXPECT_EQ(player->powerUp.Get(), &ring);
}

// An unarmed ring treats targets differently. A racer is left alone, while a breakable prop breaks
// and raises the combo without costing a sword.
TEST_F(MeleeRingTest, WhileTheSwordsAreDealtOutRacersAreSparedButBreakablePropsStillBreakForFree) {
    MeleeRing& ring = Arm(*player);
    Step(3);  // 0.06 s: eight swords take 0.24 s to deal out
    Opponent& early = Rival();
    Touch(ring, early);
    EXPECT_FALSE(early.dead);
    Prop& crate = AProp(true);
    Touch(ring, crate);
    EXPECT_TRUE(crate.broken);
    EXPECT_EQ(player->comboAmount, 1);
    EXPECT_EQ(ring.weapons.size(), 8u) << "an unarmed sword cannot be spent";

    WaitUntilArmed();
    // A second racer shows that the same touch kills once dealing is over, so the earlier sparing
    // came from timing alone.
    Opponent& late = Rival(40.0f);
    Touch(ring, late);
    EXPECT_TRUE(late.dead);
    EXPECT_EQ(ring.weapons.size(), 7u);
}

TEST_F(MeleeRingTest, TouchesThatStrikeNothingCostNoSword) {
    MeleeRing& ring = Arm(*player);
    WaitUntilArmed();
    struct Case {
        const char* name;
        bool dead;
        bool driving;
    };
    // Each case changes a single flag from a racer that could be struck, so a failure points to
    // the check that is missing.
    const Case racers[] = {{"a wreck", true, false}, {"a racer not yet driving", false, false}};
    for (const Case& c : racers) {
        SCOPED_TRACE(c.name);
        Opponent& rival = Rival();
        rival.driving = c.driving;
        rival.dead = c.dead;
        Touch(ring, rival);
        EXPECT_EQ(rival.dead, c.dead) << "not killed";
        EXPECT_EQ(ring.weapons.size(), 8u);
    }
    {
        SCOPED_TRACE("the holder's own contact volume");
        // The volume sits on the player's own object, so the ring has to recognise its holder from
        // the collider it is given.
        auto* own = player->gameObject()->AddComponent<korvel::SphereCollider>();
        own->SetTrigger(true);
        ring.OnTriggerEnter(*own);
        EXPECT_FALSE(player->dead);
        EXPECT_EQ(ring.weapons.size(), 8u);
    }
    {
        SCOPED_TRACE("a prop that cannot break");
        Prop& wall = AProp(false);
        Touch(ring, wall);
        EXPECT_FALSE(wall.broken);
        EXPECT_EQ(ring.weapons.size(), 8u);
        EXPECT_EQ(player->comboAmount, 0);
    }
}

TEST_F(MeleeRingTest, AnOpponentsRingSmashesPropsWithoutSpendingASword) {
    Opponent& rival = Rival();
    // The fixture gives a graphics holder to the player alone, so the opponent needs one before
    // arming.
    GiveGraphicsHolder(rival);
    MeleeRing& ring = Arm(rival);
    WaitUntilArmed();
    Prop& crate = AProp(true);
    Touch(ring, crate);
    EXPECT_TRUE(crate.broken);
    EXPECT_EQ(ring.weapons.size(), 8u);
    EXPECT_EQ(player->comboAmount, 0) << "the player's combo is the player's own";
    // The other way round, a player touched by an opponent's ring dies, and this hit does cost a
    // sword.
    ring.OnTriggerEnter(*player->gameObject()->AddComponent<korvel::SphereCollider>());
    EXPECT_TRUE(player->dead) << "nor does it spare the player";
    EXPECT_EQ(ring.weapons.size(), 7u);
}

TEST_F(MeleeRingTest, TheRingRidesOnTheVehiclesCentreAndSpinsFourHundredDegreesASecond) {
    korvel::Transform* pivot = engine.CreateGameObject("CenterPivot", vehicle->transform())->transform();
    // An offset from the vehicle's origin makes a ring that sits on the origin instead of the
    // pivot fail.
    pivot->SetLocalPosition(korvel::Vector3(0.0f, 0.6f, 0.2f));
    vehicle->centerPivot = pivot;
    const MeleeRing& ring = Arm(*player);
    auto spin = [&] {
        // Dividing out the path frame and the player's own path rotation leaves the ring's spin,
        // so movement along the track does not count as turning.
        const korvel::Quaternion frame = player->pathSpace->rotation() * player->pathLocalRotation;
        return korvel::math::ToEuler(glm::inverse(frame) * ring.transform()->rotation()).y;
    };
    // The first step puts the ring on its pivot, so the start angle is read from a settled pose.
    Step();
    const float before = spin();
    Step(5);
    EXPECT_LT(korvel::math::Distance(ring.transform()->position(), pivot->position()), 1e-4f);
    // Adding 720 keeps the difference positive across the wrap: from 170 to -150 gives 400, which
    // is 40 degrees. That is also the expected turn, 400 degrees a second over five steps of 0.02
    // s.
    const float turned = std::fmod(spin() - before + 720.0f, 360.0f);
    EXPECT_NEAR(turned, MeleeRing::SPIN_SPEED * 5.0f * korvel::Time::fixedDeltaTime, 0.05f);
}

// Two halves fill the meter to 1, which grants the ring and empties the meter. A further full
// charge is then dropped, not saved for later.
TEST_F(MeleeRingTest, AFullPowerMeterGrantsTheRingUnlessAPowerUpIsHeld) {
    player->AddPower(0.5f);
    EXPECT_FALSE(player->powerUpActive);
    EXPECT_FLOAT_EQ(player->weaponPower, 0.5f);
    player->AddPower(0.5f);
    EXPECT_NE(dynamic_cast<MeleeRing*>(player->powerUp.Get()), nullptr);
    EXPECT_FLOAT_EQ(player->weaponPower, 0.0f);
    player->AddPower(1.0f);
    EXPECT_FLOAT_EQ(player->weaponPower, 0.0f) << "no charging while a power-up is held";
}

}  // namespace
}  // namespace dashvale::testing
