/*
 * Checks a computer-driven racer in a small running race: steering and throttle, drag by race
 * place, the name and place label, and what happens at the finish. Most tests put an opponent on
 * the track, write its fields directly, run frames with Step and read the fields back. Distances
 * to the player decide between full driving, coasting and cheap mode, while race place decides the
 * drag and the height of the label. Tests that loop over cases with a new racer each time destroy
 * the old one before the next case.
 */
#include "racers/Opponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "korvel/core/Time.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/Text.h"
#include "racers/OpponentTestScene.h"
#include "save/Var.h"
#include "track/Surface.h"
#include "vehicles/PawnEffects.h"

namespace dashvale::testing {
namespace {

class OpponentDriving : public OpponentTest {
protected:
    /// A player that stands still at `z`, only marking where the race is.
    Player& StillPlayer(float z) {
        // Disabled so that it does not drive off; the opponents' distances to it then depend on
        // their own movement alone.
        Player& player = Place<Player>(z);
        player.SetEnabled(false);
        return player;
    }
};

TEST_F(OpponentDriving, ItThrottlesOnlyWithinReachAheadOfThePlayer) {
    struct Case {
        std::string label;
        float lead;  ///< how far the opponent is ahead of the player
        bool throttles;
    };
    // The lead is the opposite sign of the player lead used by the driver rules: 400 ahead is
    // beyond the 300 limit, 299 is inside it, and -15 is behind but short of the 20 that starts
    // cheap mode.
    const std::vector<Case> cases = {
        {"far ahead it coasts", 400.0f, false},
        {"just inside the attention distance", 299.0f, true},
        {"alongside", 0.0f, true},
        {"behind but still watched", -15.0f, true},
    };
    StillPlayer(500.0f);
    for (const Case& c : cases) {
        Opponent& opponent = Racing(500.0f + c.lead);
        // A known starting speed, so that one frame is enough to see whether the opponent gains or
        // loses.
        opponent.velocity.z = 30.0f;
        Step();
        EXPECT_EQ(opponent.accelerating, c.throttles) << c.label;
        // Coasting on the flat brakes; throttling gains speed.
        EXPECT_EQ(opponent.velocity.z > 30.0f, c.throttles) << c.label << ": " << opponent.velocity.z;
        EXPECT_FALSE(opponent.cheapMode) << c.label;
        engine.Destroy(opponent.gameObject());
    }
}

// The player starts 21 ahead, just over the limit of 20. Cheap mode has to hide graphics and
// label, drop sideways speed and steer straight, and all of that must be undone once the gap is
// 19.
TEST_F(OpponentDriving, FarBehindThePlayerItRunsCheaplyAndComesBackWhenCaughtUp) {
    Player& player = StillPlayer(221.0f);
    Opponent& opponent = Racing(200.0f);
    opponent.graphicsHolder = engine.CreateGameObject("GraphicsHolder", opponent.transform())->transform();
    // A heading other than zero, so that straight ahead in cheap mode and the return to normal
    // steering can be told apart.
    opponent.randomDirection = 12.0f;
    MoveCamera(korvel::Vector3(0.0f, 1.0f, 195.0f));  // near enough for the label
    opponent.velocity.x = 5.0f;

    Step();
    EXPECT_TRUE(opponent.cheapMode);
    EXPECT_FALSE(opponent.graphicsHolder->gameObject()->activeSelf());
    EXPECT_FALSE(LabelShown(opponent));
    EXPECT_EQ(opponent.directionTarget, 0.0f);  // straight ahead
    EXPECT_EQ(opponent.velocity.x, 0.0f);
    const float before = opponent.velocity.z;
    Step();
    EXPECT_GT(opponent.velocity.z, before) << "full throttle";

    // The player drops back to 19 ahead: graphics, label and steering return.
    player.position.z = opponent.position.z + 19.0f;
    Step();
    EXPECT_FALSE(opponent.cheapMode);
    EXPECT_TRUE(opponent.graphicsHolder->gameObject()->activeSelf());
    EXPECT_TRUE(LabelShown(opponent));
    EXPECT_EQ(opponent.directionTarget, 12.0f);
}

TEST_F(OpponentDriving, FarOutOnTheWallItHeadsBackToTheMiddle) {
    struct Case {
        float x;
        float heading;
    };
    // 7 is the random heading the driver holds when nothing else applies.
    const std::vector<Case> cases = {{25.0f, -30.0f}, {-25.0f, 30.0f}, {20.0f, 7.0f}, {-20.0f, 7.0f}, {0.0f, 7.0f}};
    for (const Case& c : cases) {
        Opponent& opponent = Racing(100.0f, c.x);
        opponent.randomDirection = 7.0f;
        Step();
        EXPECT_EQ(opponent.directionTarget, c.heading) << "x = " << c.x;
        engine.Destroy(opponent.gameObject());
    }
}

TEST_F(OpponentDriving, ItSwervesAwayFromABlockerAhead) {
    struct Case {
        float blockerX;
        bool turnsLeft;
    };
    const std::vector<Case> cases = {{2.0f, true}, {-2.0f, false}};
    for (const Case& c : cases) {
        korvel::GameObject* rock = engine.CreateGameObject("Rock");
        rock->transform()->SetPosition(korvel::Vector3(c.blockerX, 0.0f, 110.0f));
        auto* blocker = rock->AddComponent<Obstacle>();
        blocker->avoidanceRadius = 15.0f;
        // The list is replaced, not added to, so the rock of the previous case is not considered.
        track->obstacles = {blocker};
        Opponent& opponent = Racing(100.0f);
        opponent.randomDirection = c.turnsLeft ? 15.0f : -15.0f;  // drifting toward the blocker
        Step();
        // A blocker 2 aside and 10 ahead gives a turn of about 60 * (1 - 2 / 10.2) = 48 degrees,
        // so a limit of 30 leaves room for small movements. The sign also shows that avoidance
        // overrides the random heading, which points the other way.
        if (c.turnsLeft) {
            EXPECT_LT(opponent.directionTarget, -30.0f) << c.blockerX;
        } else {
            EXPECT_GT(opponent.directionTarget, 30.0f) << c.blockerX;
        }
        // Once past it the driver is back on its own heading.
        opponent.position.z = 130.0f;
        // The position was set by hand, so the path nodes are moved along with it. At 130 the rock
        // is 20 behind, outside its radius of 15.
        opponent.nextPathNode = track->pathNodes[13];
        opponent.previousPathNode = track->pathNodes[12];
        Step();
        EXPECT_EQ(opponent.directionTarget, opponent.randomDirection) << c.blockerX;
        engine.Destroy(opponent.gameObject());
        engine.Destroy(rock);
    }
}

TEST_F(OpponentDriving, AccelerationFollowsThePlayerSkillAndWeakensDownTheTrack) {
    struct Case {
        float skill;
        float z;
        float acceleration;
    };
    tuning.config.minSpeedDistanceModifier = 0.8f;
    const float end = track->pathNodes.back()->position;
    // The value is 100 times the skill times a factor that falls evenly from 1 at the start to 0.8
    // at the last node. Halfway with skill 0.5 that is 100 * 0.5 * 0.9 = 45. Beyond the last node
    // the factor stays at 0.8.
    const std::vector<Case> cases = {
        {1.0f, 0.0f, 100.0f},       {0.5f, 0.0f, 50.0f},       {1.0f, end, 80.0f},
        {0.5f, end * 0.5f, 45.0f},  {1.0f, end + 50.0f, 80.0f},  // past the last node counts as the end
    };
    Opponent& opponent = Racing(0.0f);
    for (const Case& c : cases) {
        Var::gameSaveData.playerSkill = c.skill;
        opponent.position.z = c.z;
        EXPECT_NEAR(opponent.GetBaseAcceleration(), c.acceleration, 1e-3f) << c.skill << " at " << c.z;
    }
}

TEST_F(OpponentDriving, TheForwardSpeedSettlesAtTheAccelerationOverTheDrag) {
    struct Case {
        float skill;
        float drag;
        float speed;
    };
    tuning.config.minSpeedDistanceModifier = 1.0f;  // the same pull all the way down
    // The speed stops rising where drag times speed equals the acceleration: 100 / 1.25 = 80, 50 /
    // 1.25 = 40 and 100 / 2 = 50.
    const std::vector<Case> cases = {{1.0f, 1.25f, 80.0f}, {0.5f, 1.25f, 40.0f}, {1.0f, 2.0f, 50.0f}};
    for (const Case& c : cases) {
        Var::gameSaveData.playerSkill = c.skill;
        // With both limits equal, a drag drawn again during the run would come out the same.
        tuning.config.opponentMinDrag = tuning.config.opponentMaxDrag = c.drag;
        Opponent& opponent = Racing(10.0f);
        opponent.zDamping = c.drag;
        Step(400);  // 8 s: the drag's time constant is under a second
        EXPECT_NEAR(opponent.velocity.z, c.speed, 0.05f * c.speed) << c.skill << " / " << c.drag;
        engine.Destroy(opponent.gameObject());
    }
}

using OpponentDrag = OpponentTest;

TEST_F(OpponentDrag, TheLeaderGetsTheLeastDragAndOthersARandomOne) {
    Opponent& opponent = Racing(100.0f);
    opponent.racePosition = 3;
    // A value outside the normal range, so the 1.1 below can only come from the place change.
    opponent.zDamping = 5.0f;
    opponent.SetRacePosition(1, false);
    EXPECT_EQ(opponent.zDamping, 1.1f);

    std::vector<float> drawn;
    for (int i = 0; i < 20; ++i) {
        // Going back to first each time makes second place a real change; setting the same place
        // twice would not draw again.
        opponent.SetRacePosition(1, false);
        opponent.SetRacePosition(2, false);
        drawn.push_back(opponent.zDamping);
    }
    for (float drag : drawn) {
        EXPECT_GE(drag, 1.1f);
        EXPECT_LE(drag, 1.3f);
    }
    // At least two draws must differ, which a fixed drag inside the range would fail.
    EXPECT_GT(*std::max_element(drawn.begin(), drawn.end()), *std::min_element(drawn.begin(), drawn.end()));

    // The same place again draws nothing new.
    const float kept = opponent.zDamping;
    opponent.SetRacePosition(2, false);
    EXPECT_EQ(opponent.zDamping, kept);
}

TEST_F(OpponentDrag, AFinishedOpponentKeepsItsPlaceAndDragEvenWhenForced) {
    Opponent& opponent = Racing(100.0f);
    opponent.racePosition = 2;
    opponent.zDamping = 1.2f;
    opponent.raceFinished = true;
    // The second argument forces an update, yet a finished racer has to ignore it and keep both
    // its place and its drag.
    opponent.SetRacePosition(1, true);
    EXPECT_EQ(opponent.racePosition, 2);
    EXPECT_EQ(opponent.zDamping, 1.2f);
}

TEST_F(OpponentDrag, AStartLineDragFadesInOverFiveSecondsOfGameTime) {
    Opponent& opponent = Racing(100.0f);
    opponent.racePosition = 1;
    opponent.SetZDamping(true);
    EXPECT_EQ(opponent.zDamping, 0.0f);
    struct Sample {
        int frames;  ///< 0.02 s each, counted from the start
        float fraction;
    };
    // 125 frames of 0.02 s are 2.5 s, half of the fade, so the drag should be 0.55. At 250 frames
    // it reaches 1.1 and stays there.
    const std::vector<Sample> samples = {{125, 0.5f}, {250, 1.0f}, {300, 1.0f}};
    int done = 0;
    for (const Sample& s : samples) {
        // Frames are counted from the start, so each sample runs just the remainder: 125, then
        // 125, then 50.
        Step(s.frames - done);
        done = s.frames;
        EXPECT_NEAR(opponent.zDamping, 1.1f * s.fraction, 0.02f) << s.frames;
    }
}

TEST_F(OpponentDrag, APlaceChangeDuringTheFadeRedirectsItInsteadOfBeingLost) {
    Opponent& opponent = Racing(100.0f);
    opponent.racePosition = 2;
    opponent.SetZDamping(true);
    // One second into the five, so the fade is still well below its target when the place changes.
    Step(50);
    opponent.SetRacePosition(1, false);  // now leading: the least drag, still fading in
    EXPECT_EQ(opponent.ZDampingTarget(), 1.1f);
    EXPECT_LT(opponent.zDamping, 1.1f);
    Step(250);
    // Exactly the leader's drag, so the fade ended on the new target and not on the one drawn for
    // second place.
    EXPECT_EQ(opponent.zDamping, 1.1f);
}

TEST_F(OpponentDrag, HidingTheOpponentMidFadeLeavesItOnItsFullDrag) {
    Opponent& opponent = Racing(100.0f);
    opponent.racePosition = 1;
    opponent.SetZDamping(true);
    Step(25);
    opponent.gameObject()->SetActive(false);
    // After half a second the fade has reached about 0.11. Hiding the racer must finish it at
    // once, or it would come back with hardly any drag.
    EXPECT_EQ(opponent.zDamping, 1.1f);
}

class OpponentLabelTest : public OpponentTest {
protected:
    /// An opponent standing at the start, its label placed once with the camera right behind it.
    Opponent& Standing() {
        Opponent& opponent = Racing(0.0f);
        // Standing still keeps the label in place, so camera distances measured from one stored
        // position stay right.
        opponent.driving = false;
        MoveCamera(korvel::Vector3(0.0f, 0.7f, -5.0f));
        Step();
        return opponent;
    }
};

TEST_F(OpponentLabelTest, ItFadesWithTheCameraDistance) {
    struct Case {
        float distance;
        bool shown;
        float alpha;
    };
    // Full strength up to 32, then an even fall to nothing at 64: at 48 it is (64 - 48) / 32 = 0.5
    // and at 40 it is 0.75. The last case comes after hidden ones to show that the label returns.
    const std::vector<Case> cases = {
        {10.0f, true, 1.0f}, {32.0f, true, 1.0f}, {48.0f, true, 0.5f},
        {64.0f, false, 0.0f}, {90.0f, false, 0.0f}, {40.0f, true, 0.75f},  // and back again
    };
    Opponent& opponent = Standing();
    ASSERT_TRUE(LabelShown(opponent));
    const korvel::Vector3 label = opponent.racePlaceCanvas->transform()->position();
    for (const Case& c : cases) {
        MoveCamera(label - korvel::Vector3(0.0f, 0.0f, c.distance));
        Step();
        EXPECT_EQ(LabelShown(opponent), c.shown) << c.distance;
        // The alpha is checked just for a visible label; once it is hidden the value no longer
        // matters.
        if (c.shown) {
            EXPECT_NEAR(opponent.racePlaceCanvasGroup->alpha, c.alpha, 1e-4f) << c.distance;
        }
    }
}

TEST_F(OpponentLabelTest, ItShowsOnlyWhileRacingAndAlive) {
    struct Case {
        std::string label;
        GameLogic::GameState state;
        bool dead;
        bool shown;
    };
    // Death is tested during Gameplay, where the label would otherwise be shown, so the two
    // conditions are checked apart.
    const std::vector<Case> cases = {
        {"racing", GameLogic::GameState::Gameplay, false, true},
        {"main menu", GameLogic::GameState::MainMenu, false, false},
        {"results", GameLogic::GameState::LevelComplete, false, false},
        {"dead in the race", GameLogic::GameState::Gameplay, true, false},
    };
    Opponent& opponent = Standing();
    for (const Case& c : cases) {
        logic->currentGameState = c.state;
        opponent.dead = c.dead;
        Step();
        EXPECT_EQ(LabelShown(opponent), c.shown) << c.label;
    }
}

TEST_F(OpponentLabelTest, ItRidesHigherAboveTheLeaderToClearTheCrown) {
    struct Case {
        int place;
        float height;
    };
    const std::vector<Case> cases = {{1, 1.3f}, {2, 0.7f}, {5, 0.7f}};
    Opponent& opponent = Standing();
    for (const Case& c : cases) {
        // Written directly, without SetRacePosition, so the height has to be worked out from the
        // current place during the frame.
        opponent.racePosition = c.place;
        Step();
        const float above = opponent.racePlaceCanvas->transform()->position().y - opponent.transform()->position().y;
        EXPECT_NEAR(above, c.height, 1e-4f) << c.place;
    }
}

TEST_F(OpponentLabelTest, TheBuiltLabelCarriesTheNameGivenAtSpawnAndTheCurrentPlace) {
    Opponent& opponent = Racing(0.0f);
    opponent.SetPawnName("Mika");  // the track builder names it before its first frame
    EXPECT_EQ(opponent.gameObject()->name, "Opponent Mika");
    // Name and place are both set before the frame runs, so the label must pick up stored values
    // and not wait for the next change.
    opponent.SetRacePosition(3, false);
    Step();
    ASSERT_TRUE(opponent.nameText);
    ASSERT_TRUE(opponent.racePlaceText);
    EXPECT_EQ(opponent.nameText->text, "Mika");
    EXPECT_NE(opponent.racePlaceText->text.find("3<size="), std::string::npos) << opponent.racePlaceText->text;
    EXPECT_NE(opponent.racePlaceText->text.find(">rd</size>"), std::string::npos) << opponent.racePlaceText->text;
    // Eleven ends in 1 but takes th, which a rule looking at the last digit alone would get wrong.
    // No frame runs in between, so a change has to reach the text at once.
    opponent.SetRacePosition(11, false);
    EXPECT_NE(opponent.racePlaceText->text.find(">th</size>"), std::string::npos) << opponent.racePlaceText->text;
    opponent.SetPawnName("Juno");
    EXPECT_EQ(opponent.nameText->text, "Juno");
    EXPECT_EQ(opponent.gameObject()->name, "Opponent Juno");
}

TEST_F(OpponentTest, CrossingTheFinishSilencesItsEffectsButKeepsTheRacer) {
    struct Case {
        std::string label;
        bool ownObject;
    };
    // Effects on the racer's own object are the delicate case: switching off that whole object
    // would silence them but also remove the racer from the scene.
    const std::vector<Case> cases = {{"effects on a child", false}, {"effects on the racer itself", true}};
    for (const Case& c : cases) {
        Opponent& opponent = Racing(100.0f);
        korvel::GameObject* holder =
            c.ownObject ? opponent.gameObject() : engine.CreateGameObject("Effects", opponent.transform());
        opponent.effects = holder->AddComponent<PawnEffects>();
        opponent.CrossFinishline();
        EXPECT_TRUE(opponent.raceFinished) << c.label;
        EXPECT_TRUE(opponent.gameObject()->activeSelf()) << c.label;
        EXPECT_FALSE(opponent.effects->isActiveAndEnabled()) << c.label;
        engine.Destroy(opponent.gameObject());
        Step();
    }
}

TEST_F(OpponentTest, EachPathNodeDrawsANewHeadingWithinTwentyDegrees) {
    Opponent& opponent = Racing(0.0f);
    opponent.velocity.z = 60.0f;
    std::vector<float> headings;
    PathNode* last = opponent.nextPathNode.Get();
    for (int i = 0; i < 300 && headings.size() < 8; ++i) {
        Step();
        // A heading is recorded just when the next node changes, as that is when a new one is
        // drawn. The loop stops at 8 headings, or after 300 frames if nodes come too slowly.
        if (opponent.nextPathNode.Get() == last) continue;
        last = opponent.nextPathNode.Get();
        headings.push_back(opponent.randomDirection);
    }
    // Must hold before the comparison at the end, because max_element on an empty vector returns
    // an end iterator that cannot be read.
    ASSERT_FALSE(headings.empty());
    for (float heading : headings) {
        EXPECT_GE(heading, -20.0f);
        EXPECT_LE(heading, 20.0f);
    }
    EXPECT_GT(*std::max_element(headings.begin(), headings.end()), *std::min_element(headings.begin(), headings.end()));
}

}  // namespace
}  // namespace dashvale::testing
