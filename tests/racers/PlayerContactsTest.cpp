/*
 * Rams the player into props at set speeds and checks how the answer grows from nothing through an
 * impact and sparks to a broken prop. Ram calls the contact handler directly, so no real collision
 * has to happen. The outcome is read from the player's last-impact time, the spark system and the
 * prop's broken flag. The spark system and the hit are shared within a test, so sparks have to be
 * stopped before a ram that is to be judged by them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "korvel/physics/Collision.h"
#include "korvel/physics/Rigidbody.h"
#include "korvel/render/ParticleSystem.h"
#include "props/Prop.h"
#include "racers/PlayerTestContext.h"
#include "vehicles/PawnEffects.h"

namespace dashvale::testing {
namespace {

// Minus infinity makes the time since the last impact infinite, so no wait left from an earlier
// ram can hide the next one.
constexpr float NEVER = -std::numeric_limits<float>::infinity();

/// The player with a spark effect of its own, and props to ram.
class PlayerContactsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        player->effects = player->gameObject()->AddComponent<PawnEffects>();
        sparks = engine.CreateGameObject("Sparks")->AddComponent<korvel::ParticleSystem>();
        sparks->Stop();
        player->effects->collisionSparks = sparks;
        hit.point = korvel::Vector3(1.0f, 2.0f, 30.0f);
    }

    Prop& MakeProp(bool blocker, bool kinematic) {
        korvel::GameObject* object = engine.CreateGameObject("Barrier");
        auto* prop = object->AddComponent<Prop>();
        prop->pawnBlocker = blocker;
        prop->body = object->AddComponent<korvel::Rigidbody>();
        prop->body->SetKinematic(kinematic);
        return *prop;
    }

    /// The player touches `prop` moving at `forward` along the track.
    void Ram(Prop& prop, float forward) {
        player->velocity = korvel::Vector3(0.0f, 0.0f, forward);
        player->OnContactWithProp(prop, hit);
    }

    korvel::ParticleSystem* sparks = nullptr;
    korvel::RaycastHit hit;
};

TEST_F(PlayerContactsTest, HowHardARamIsDecidesBetweenNothingASoundSparksAndBreaking) {
    struct Case {
        const char* name;
        float forward;
        bool blocker;
        bool kinematic;
        bool impact;
        bool sparked;
        bool broken;
    };
    // The rows fix the limits only as ranges: an impact starts between 3 and 8, sparks between 8
    // and 20, breaking between 35 and 40. The last two ram at 40 as well, so only the flags can
    // change their outcome.
    const Case cases[] = {
        {"a nudge", 3.0f, true, true, false, false, false},
        {"a bump", 8.0f, true, true, true, false, false},
        {"a hit", 20.0f, true, true, true, true, false},
        {"just under breaking", 35.0f, true, true, true, true, false},
        {"a ram", 40.0f, true, true, true, true, true},
        {"a ram into a blocker that moves", 40.0f, true, false, true, true, false},
        {"a ram into a prop that blocks nothing", 40.0f, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prop& prop = MakeProp(c.blocker, c.kinematic);
        player->timeSinceCollisionWithProp = NEVER;
        sparks->Stop();
        Ram(prop, c.forward);
        EXPECT_EQ(player->timeSinceCollisionWithProp == korvel::Time::time, c.impact);
        EXPECT_EQ(sparks->isPlaying(), c.sparked);
        if (c.sparked) {
            EXPECT_EQ(sparks->transform()->position(), hit.point);
        }
        EXPECT_EQ(prop.broken, c.broken);
        Step();
    }
}

TEST_F(PlayerContactsTest, ImpactEffectsRepeatAtMostEveryTenthOfASecond) {
    Prop& prop = MakeProp(true, true);
    Ram(prop, 20.0f);
    ASSERT_TRUE(sparks->isPlaying());
    sparks->Stop();
    Step(2);  // 0.04 s
    Ram(prop, 20.0f);
    EXPECT_FALSE(sparks->isPlaying());
    // A refused ram must not restart the wait: counted from the second ram only 0.08 s have
    // passed, and the sparks would stay off.
    Step(4);  // 0.12 s after the first
    Ram(prop, 20.0f);
    EXPECT_TRUE(sparks->isPlaying());
}

}  // namespace
}  // namespace dashvale::testing
