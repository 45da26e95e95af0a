#include <gtest/gtest.h>

#include "racers/Opponent.h"
#include "racers/PlayerTestContext.h"

namespace dashvale::testing {
namespace {

/// The player among standing opponents, with the standings held still so places stay where a test puts them.
class PlayerGrabThrowTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        race->gameObject()->SetActive(false);
        player->velocity = korvel::Vector3(0.0f);
    }

    /// A standing opponent `ahead` track units in front of the player and `aside` across.
    Opponent& Standing(float ahead, float aside = 0.0f) {
        Opponent& opponent = Spawn<Opponent>(player->position.z + ahead);
        opponent.previousPathNode = player->previousPathNode;
        opponent.nextPathNode = player->nextPathNode;
        opponent.position.x = aside;
        race->opponents.push_back(&opponent);
        return opponent;
    }

    /// Long enough for the whole grab, hold, throw and turn back.
    void RunThrough() { Step(120); }
};

TEST_F(PlayerGrabThrowTest, TouchingARacerGrabsAndThrowsItAndASecondTouchMeanwhileDoesNothing) {
    Opponent& first = Standing(1.0f);
    Opponent& second = Standing(40.0f);
    Step();
    EXPECT_TRUE(player->grabThrowing);
    EXPECT_TRUE(first.beingGrabbed);
    Step(2);
    player->GrabThrowObject(second);
    EXPECT_FALSE(second.beingGrabbed);
    Step(10);  // past the wind-up
    EXPECT_TRUE(first.dead);
    EXPECT_FALSE(first.beingGrabbed);
    RunThrough();
    EXPECT_FALSE(player->grabThrowing);
    EXPECT_FALSE(second.dead);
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
        Opponent& victim = Standing(40.0f);
        player->raceFinished = c.finished;
        logic->finishThrowTime = c.windowOpen;
        player->GrabThrowObject(victim);
        EXPECT_EQ(player->grabThrowing, c.grabs);
        EXPECT_EQ(victim.beingGrabbed, c.grabs);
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
        logic->racePositionOnFinishForced = false;
        player->GrabThrowObject(victim);
        RunThrough();
        EXPECT_EQ(player->racePosition, c.placeAfter);
        EXPECT_EQ(logic->racePositionOnFinishForced, c.placeAfter != c.place);
        EXPECT_FALSE(player->grabbedOnFinish);
    }
}

TEST_F(PlayerGrabThrowTest, TheThrowTargetIsTheNearestLiveOpponentAhead) {
    Opponent& justAhead = Standing(0.1f, 5.0f);
    Opponent& far = Standing(60.0f);
    Opponent& near = Standing(20.0f);
    Opponent& behind = Standing(-3.0f);
    Step(10);  // their node pairs catch up a node per step
    EXPECT_EQ(player->GetNearestThrowTarget(), &near) << "not the one barely ahead, nor the one behind";
    near.dead = true;
    EXPECT_EQ(player->GetNearestThrowTarget(), &far);
    far.gameObject()->SetActive(false);
    EXPECT_EQ(player->GetNearestThrowTarget(), nullptr);
    (void)justAhead;
    (void)behind;
}

}  // namespace
}  // namespace dashvale::testing
