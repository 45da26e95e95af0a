/*
 * Follows a grab from the first touch through wind-up, hold and throw to the rider's turn back,
 * for racers and for props. GrabThrowObject starts it and stepping carries it on: after 5 steps of
 * wind-up the victim is held for 40, then let go. One grab runs at a time, shown by grabThrowing,
 * so RunThrough has to finish it before another can begin. Places, the finish flag and the throw
 * window are set by hand, since the standings are switched off.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "korvel/physics/Rigidbody.h"
#include "korvel/physics/SphereCollider.h"
#include "props/Prop.h"
#include "racers/Opponent.h"
#include "racers/PlayerTestContext.h"
#include "vehicles/CharSkin.h"
#include "vehicles/PawnSkeleton.h"

namespace dashvale::testing {
namespace {

/// The player among standing opponents, with the standings held still so places stay where a test puts them.
class PlayerGrabThrowTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        race->gameObject()->SetActive(false);
        // A player already rolling would change the distances at which the tests place their
        // opponents.
        player->velocity = korvel::Vector3(0.0f);
    }

    /// A standing opponent `ahead` track units in front of the player and `aside` across.
    Opponent& Standing(float ahead, float aside = 0.0f) {
        Opponent& opponent = Spawn<Opponent>(player->position.z + ahead);
        // The pair is the player's own, not the one at the opponent's real place; a test that
        // depends on it must step until it has caught up.
        opponent.previousPathNode = player->previousPathNode;
        opponent.nextPathNode = player->nextPathNode;
        opponent.position.x = aside;
        // Opponents stay listed for the rest of the test, so those from earlier rows remain
        // possible targets until they are dead or inactive.
        race->opponents.push_back(&opponent);
        return opponent;
    }

    /// Long enough for the whole grab, hold, throw and turn back.
    void RunThrough() { Step(120); }

    /// A rider in the pawn's seat, one unit up, with a ragdoll body and shape and hands 0.6 apart at its
    /// shoulders.
    CharSkin& Seat(Pawn& pawn) {
        korvel::GameObject* object = engine.CreateGameObject("Rider", pawn.transform());
        object->transform()->SetLocalPosition(korvel::Vector3(0.0f, 1.0f, 0.0f));
        auto* rider = object->AddComponent<CharSkin>();
        auto* ragdoll = object->AddComponent<korvel::Rigidbody>();
        // A kinematic body and, below, a disabled shape make up the seated state; the throw has to
        // undo both before the rider can fly.
        ragdoll->SetKinematic(true);
        rider->body = ragdoll;
        auto* shape = object->AddComponent<korvel::SphereCollider>();
        shape->SetEnabled(false);
        rider->shapeCollider = shape;
        auto* rig = engine.CreateGameObject("Rig", object->transform())->AddComponent<PawnSkeleton>();
        rig->bones.handL = engine.CreateGameObject("HandL", rig->transform())->transform();
        rig->bones.handR = engine.CreateGameObject("HandR", rig->transform())->transform();
        rig->bones.handL->SetLocalPosition(korvel::Vector3(-0.3f, 0.5f, 0.0f));
        rig->bones.handR->SetLocalPosition(korvel::Vector3(0.3f, 0.5f, 0.0f));
        rider->skeleton = rig;
        pawn.charSkins.push_back(rider);
        return *rider;
    }

    static constexpr int WIND_UP_FRAMES = 5;  ///< 0.1 s
    static constexpr int HOLD_FRAMES = 40;    ///< 0.8 s
};

TEST_F(PlayerGrabThrowTest, TouchingARacerGrabsAndThrowsItAndASecondTouchMeanwhileDoesNothing) {
    Opponent& first = Standing(1.0f);
    // Too far away to be touched, so the second racer can only be grabbed by the direct calls
    // below.
    Opponent& second = Standing(40.0f);
    Step();
    EXPECT_TRUE(player->grabThrowing);
    EXPECT_TRUE(first.beingGrabbed);
    Step(2);
    // Three steps in, the five-step wind-up is still running, so the player is busy and this call
    // has to be dropped.
    player->GrabThrowObject(second);
    EXPECT_FALSE(second.beingGrabbed);
    Step(10);  // past the wind-up
    EXPECT_TRUE(first.dead);
    EXPECT_FALSE(first.beingGrabbed);
    RunThrough();
    EXPECT_FALSE(player->grabThrowing);
    EXPECT_FALSE(second.dead);
    // The dropped call was not kept for later: the second racer was spared, and it takes this new
    // call to grab it.
    player->GrabThrowObject(second);
    EXPECT_TRUE(second.beingGrabbed);
}

TEST_F(PlayerGrabThrowTest, AGrabOnlyStartsAfterTheFinishWhileTheThrowWindowIsOpen) {
    struct Case {
        const char* name;
        bool finished;
        bool windowOpen;
        bool grabs;
    };
    const Case cases[] = {
        {"racing", false, true, true},
        {"the frame after crossing the line", true, true, true},
        {"later", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a new victim, as a successful throw leaves the one before dead.
        Opponent& victim = Standing(40.0f);
        player->raceFinished = c.finished;
        logic->finishThrowTime = c.windowOpen;
        player->GrabThrowObject(victim);
        EXPECT_EQ(player->grabThrowing, c.grabs);
        EXPECT_EQ(victim.beingGrabbed, c.grabs);
        // Besides letting the throw happen, this ends the grab, which would otherwise block the
        // next row's call.
        RunThrough();
        EXPECT_EQ(victim.dead, c.grabs);
    }
}

TEST_F(PlayerGrabThrowTest, ThrowingARacerThatAlreadyFinishedTakesItsPlace) {
    struct Case {
        const char* name;
        int place;
        bool victimFinished;
        int placeAfter;
    };
    // Only the first row moves up, from 3 to 2: a leader has no better place to take, and a racer
    // still on the track has none to give.
    const Case cases[] = {
        {"third behind a finished racer", 3, true, 2},
        {"leading already", 1, true, 1},
        {"third behind a racer still racing", 3, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opponent& victim = Standing(40.0f);
        victim.raceFinished = c.victimFinished;
        player->racePosition = c.place;
        // Cleared for each row, because the first one sets it and the others expect it to stay
        // false.
        logic->racePositionOnFinishForced = false;
        player->GrabThrowObject(victim);
        RunThrough();
        EXPECT_EQ(player->racePosition, c.placeAfter);
        // The place is forced only when it really changed: 2 against 3 gives true, 1 against 1 and
        // 3 against 3 give false.
        EXPECT_EQ(logic->racePositionOnFinishForced, c.placeAfter != c.place);
        EXPECT_FALSE(player->grabbedOnFinish);
    }
}

TEST_F(PlayerGrabThrowTest, TheThrowTargetIsTheNearestLiveOpponentAhead) {
    // At 0.1 ahead and 5 across this one is closer than the one at 20, so distance alone would
    // pick it.
    Opponent& justAhead = Standing(0.1f, 5.0f);
    Opponent& far = Standing(60.0f);
    Opponent& near = Standing(20.0f);
    Opponent& behind = Standing(-3.0f);
    Step(10);  // their node pairs catch up a node per step
    EXPECT_EQ(player->GetNearestThrowTarget(), &near) << "not the one barely ahead, nor the one behind";
    // Dead and inactive are separate reasons to be skipped, tried one after the other until no
    // target is left.
    near.dead = true;
    EXPECT_EQ(player->GetNearestThrowTarget(), &far);
    far.gameObject()->SetActive(false);
    EXPECT_EQ(player->GetNearestThrowTarget(), nullptr);
    (void)justAhead;
    (void)behind;
}

TEST_F(PlayerGrabThrowTest, TheVictimIsHeldBesideTheRightHandWhileTheRiderFacesTheNextOpponentThenHurledOn) {
    struct Case {
        const char* name;
        bool opponentAhead;
    };
    const Case cases[] = {{"an opponent ahead", true}, {"nobody ahead", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opponents left from the row before would give the rider somebody to face in the row that
        // needs nobody ahead.
        for (const korvel::Ref<Opponent>& other : race->opponents) other->gameObject()->SetActive(false);
        // Far enough ahead that its respawn comes nowhere near the player.
        Opponent& victim = Standing(200.0f);
        // 30 ahead and 10 across is a turn of about 18 degrees, far more than the one degree of
        // tolerance below, so a rider that doesn't turn can't pass.
        Opponent* next = c.opponentAhead ? &Standing(30.0f, 10.0f) : nullptr;
        Step(30);  // their node pairs catch up a node per step
        const CharSkin& held = Seat(victim);
        CharSkin& grabber = Seat(*player);
        ASSERT_FALSE(player->grabThrowing);
        player->GrabThrowObject(victim);
        // 25 steps in, the wind-up is over and half of the hold is still to come.
        Step(WIND_UP_FRAMES + HOLD_FRAMES / 2);
        ASSERT_TRUE(victim.dead);
        if (!c.opponentAhead) {
            // Hands at the shoulders, 0.6 apart: one span to the right of the right hand.
            const korvel::Vector3 expected = grabber.transform()->TransformPoint(korvel::Vector3(0.9f, 0.5f, 0.0f));
            EXPECT_LT(korvel::math::Distance(held.transform()->position(), expected), 1e-3f);
        }
        // This reaches step 44 of 45, the last look at the aimed pose before the throw.
        Step(HOLD_FRAMES / 2 - 1);
        // The forward axis turned by the rider's rotation; atan2 of x and z then gives the angle
        // from the track's direction, positive to the right.
        const korvel::Vector3 facing = grabber.transform()->rotation() * korvel::Vector3(0.0f, 0.0f, 1.0f);
        const float heading = std::atan2(facing.x, facing.z) * korvel::math::Rad2Deg;
        if (next) {
            const korvel::Vector3 towards = next->transform()->position() - player->transform()->position();
            EXPECT_NEAR(heading, std::atan2(towards.x, towards.z) * korvel::math::Rad2Deg, 1.0f);
        } else {
            EXPECT_NEAR(heading, 0.0f, 1e-3f) << "no turn without anybody to throw at";
        }
        // Step 47 is just past the release, while the launch speed can still be read.
        Step(3);
        const korvel::Rigidbody& flying = *held.body;
        EXPECT_FALSE(flying.isKinematic());
        EXPECT_TRUE(held.shapeCollider->enabled());
        const korvel::Vector3 thrown = flying.velocity();
        EXPECT_NEAR(thrown.y, 15.0f, 0.5f);
        EXPECT_NEAR(thrown.z, 50.0f, 1.0f) << "forward, whoever is ahead";
        RunThrough();
        // The local rotation is compared, so it is against the pawn, not the world, that the rider
        // must sit straight again.
        EXPECT_LT(korvel::math::Angle(grabber.transform()->localRotation(), korvel::math::Identity()), 0.5f)
            << "the rider turns back after the throw";
        EXPECT_FALSE(player->grabThrowing);
    }
}

TEST_F(PlayerGrabThrowTest, AGrabbedPropIsLiftedOffItsPlaceHeldAboveTheHandsAndThrownAhead) {
    Seat(*player);
    korvel::GameObject* content = engine.CreateGameObject("Content");
    korvel::GameObject* object = engine.CreateGameObject("Barrel", content->transform());
    object->transform()->SetPosition(player->transform()->position() + korvel::Vector3(0.0f, 0.0f, 2.0f));
    auto* prop = object->AddComponent<Prop>();
    auto* propBody = object->AddComponent<korvel::Rigidbody>();
    propBody->SetKinematic(true);
    prop->body = propBody;
    player->GrabThrowObject(*prop);
    EXPECT_TRUE(prop->grabbed);
    // Still parented, the barrel would go on following the content object's transform while the
    // hands carry it.
    EXPECT_EQ(object->transform()->parent(), nullptr);
    Step(WIND_UP_FRAMES + HOLD_FRAMES / 2);
    const PawnSkeleton& rig = *player->charSkins.front()->skeleton;
    const korvel::Vector3 left = rig.bones.handL->position(), right = rig.bones.handR->position();
    // In the rider's space 2.2 hand spans from the left hand reach x = -0.3 + 2.2 x 0.6 = 1.02,
    // which is 0.72 beyond the right hand, and the height is 0.5 + 1.75 = 2.25.
    EXPECT_LT(korvel::math::Distance(object->transform()->position(),
                                     left + 2.2f * (right - left) + korvel::Vector3(0.0f, 1.75f, 0.0f)),
              1e-3f);
    EXPECT_FALSE(prop->throwed);
    RunThrough();
    EXPECT_TRUE(prop->throwed);
    EXPECT_FALSE(propBody->isKinematic());
    // Read about 100 steps after the release, so the launch speed must still be there unchanged
    // once the whole sequence is over.
    const korvel::Vector3 thrown = propBody->velocity();
    EXPECT_NEAR(thrown.y, 10.0f, 1e-3f);
    EXPECT_NEAR(thrown.z, 30.0f, 1e-3f) << "straight on: there is nobody ahead to aim at";
}

}  // namespace
}  // namespace dashvale::testing
