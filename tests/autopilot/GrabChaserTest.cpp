/*
 * Tests how GrabChaser turns nearby opponents into rewards on a route plan, and how the planned
 * route answers them. Opponents are placed relative to the player and listed in the race; Mark()
 * reads both and lowers costs in the plan, which the tests then scan or ask for a route. A new
 * plan is made for each marking, so that rewards from an earlier one cannot be mistaken for new
 * ones.
 */
#include "autopilot/GrabChaser.h"

#include <gtest/gtest.h>

#include <optional>

#include "autopilot/LaneOutlook.h"
#include "autopilot/RoutePlan.h"
#include "racers/Opponent.h"
#include "racers/PlayerTestContext.h"

namespace dashvale::testing {
namespace {

using autopilot::GrabChaser;
using autopilot::LaneOutlook;
using autopilot::RoutePlan;

constexpr int kSlices = 24;
constexpr float kSliceLength = 10.0f;

/// The player racing down the straight pipe at 40 units/s among opponents placed by hand; the standings
/// held still.
class GrabChaserTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        race->gameObject()->SetActive(false);
        player->velocity = korvel::Vector3(0.0f, 0.0f, 40.0f);
    }

    Opponent& Rival(float ahead, float across, float forwardSpeed, float sidewaysSpeed = 0.0f) {
        Opponent& opponent = Spawn<Opponent>(player->position.z + ahead);
        opponent.position.x = across;
        opponent.velocity = korvel::Vector3(sidewaysSpeed, 0.0f, forwardSpeed);
        opponent.physicsMode = Pawn::PhysicsMode::HalfPipe;
        race->opponents.push_back(&opponent);
        return opponent;
    }

    struct Reward {
        int slice;
        float place;
    };
    /// The first slice the chaser rewards and the middle of the reward there; none when it rewards nothing.
    static std::optional<Reward> RewardOf(RoutePlan& plan) {
        // A cost below zero is the sign of a reward. The first and last such samples bound it, and
        // their midpoint is the place; two separate rewards in one slice would be blended into
        // one.
        for (int k = 0; k < plan.sliceCount(); ++k) {
            float low = 0.0f, high = 0.0f;
            bool any = false;
            for (int i = 0; i < LaneOutlook::kSamples; ++i) {
                const float place = LaneOutlook::PlaceOfSample(i);
                if (plan.slice(k).CostAt(place) >= 0.0f) continue;
                if (!any) low = place;
                high = place;
                any = true;
            }
            if (any) return Reward{k, 0.5f * (low + high)};
        }
        return std::nullopt;
    }

    GrabChaser chaser;
};

TEST_F(GrabChaserTest, RewardsWhereTheNearestCatchableOpponentWillBe) {
    struct Case {
        const char* name;
        float ahead, across, speed, sideways;
        bool dead;
        bool reward;
        int slice;
        float place;
    };
    // Meeting time is the gap divided by the closing speed. A rival 20 ahead at 20 units/s is
    // closed on at 40 - 20 = 20, so it is met after 1 s; the player has then gone 40 units, which
    // is slice 4. A sideways speed of 2 moves the place from -6 to -4 in that second. A gap of 79
    // closing at 1 would take 79 s.
    const Case cases[] = {
        {"alongside", 1.0f, 4.0f, 40.0f, 0.0f, false, true, 0, 4.0f},
        {"slower, ahead: met one second on", 20.0f, -6.0f, 20.0f, 0.0f, false, true, 4, -6.0f},
        {"drifting across meanwhile", 20.0f, -6.0f, 20.0f, 2.0f, false, true, 4, -4.0f},
        {"ahead and faster", 20.0f, 0.0f, 45.0f, 0.0f, false, false, 0, 0.0f},
        {"ahead, caught too late", 79.0f, 0.0f, 39.0f, 0.0f, false, false, 0, 0.0f},
        {"a wreck", 1.0f, 4.0f, 0.0f, 0.0f, true, false, 0, 0.0f},
        {"left behind", -10.0f, 4.0f, 20.0f, 0.0f, false, false, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        race->opponents.clear();
        Rival(c.ahead, c.across, c.speed, c.sideways).dead = c.dead;
        RoutePlan plan(kSlices, kSliceLength);
        chaser.Mark(*player, plan);
        const std::optional<Reward> reward = RewardOf(plan);
        ASSERT_EQ(reward.has_value(), c.reward);
        if (!reward) continue;
        EXPECT_EQ(reward->slice, c.slice);
        EXPECT_NEAR(reward->place, c.place, 0.01f);
    }
}

TEST_F(GrabChaserTest, OfTwoOpponentsTheSoonerCaughtIsChasedAndNoneDuringAThrow) {
    // The rival caught later comes first in the list, so simply taking the first entry would fail
    // here.
    Rival(30.0f, 10.0f, 20.0f);  // caught in 1.5 s
    Rival(10.0f, -8.0f, 30.0f);  // caught in 1 s
    RoutePlan plan(kSlices, kSliceLength);
    chaser.Mark(*player, plan);
    const std::optional<Reward> reward = RewardOf(plan);
    ASSERT_TRUE(reward);
    EXPECT_NEAR(reward->place, -8.0f, 0.01f);

    player->grabThrowing = true;
    RoutePlan during(kSlices, kSliceLength);
    chaser.Mark(*player, during);
    EXPECT_FALSE(RewardOf(during)) << "a touch now would only push the two apart";
}

TEST_F(GrabChaserTest, TheDriverSwervesIntoAnOpponentAlongsideOnlyWhereTheWayIsClear) {
    Rival(1.0f, 4.0f, 40.0f);
    const float reach = 4.0f;
    RoutePlan clear(kSlices, kSliceLength);
    chaser.Mark(*player, clear);
    EXPECT_GE(clear.Plan(0.0f, reach, 2), 4.0f - Pawn::RADIUS) << "within touching distance";

    RoutePlan blocked(kSlices, kSliceLength);
    // The blocker covers the rival's place, and its cost has to outweigh the reward: the route
    // stays below 1 instead of going to 4.
    for (int k = 0; k < 4; ++k) blocked.slice(k).AddBlocker(4.0f, 2.0f, 60.0f);  // a crate beside the player
    chaser.Mark(*player, blocked);
    EXPECT_LT(blocked.Plan(0.0f, reach, 2), 1.0f);
}

}  // namespace
}  // namespace dashvale::testing
