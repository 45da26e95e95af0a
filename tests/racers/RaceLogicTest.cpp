/*
 * Checks how the race flow ranks its four racers and hands the crown to the leader. The tests
 * write progress straight onto the pawns, let the standings update through a direct call or by
 * running the clock, then read back the places stored on each pawn. The helpers share one racer
 * order, player first, so the same position in a progress list and a places list means the same
 * racer. The ranking of one update carries into the next, which is what settles ties.
 */
#include "racers/RaceLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/RaceFlowFixture.h"
#include "korvel/core/Transform.h"
#include "vehicles/RewardObject.h"

namespace dashvale::testing {
namespace {

/// The race flow's scene with a crown above every racer, so the leader's crown can be watched.
class StandingsTest : public RaceFlowTest {
protected:
    void SetUp() override {
        RaceFlowTest::SetUp();
        crown = engine.CreateTemplate("Crown")->AddComponent<RewardObject>();
        // Set before the loop, so the template is in place when each pawn generates its reward
        // object.
        The::resources->templates.crownPawnReward = crown;
        for (Pawn* pawn : Racers()) {
            pawn->infoPoint = engine.CreateGameObject("InfoPoint", pawn->transform())->transform();
            pawn->GenerateRewardObject();
        }
    }

    /// The player first, then the opponents in spawn order.
    std::vector<Pawn*> Racers() {
        std::vector<Pawn*> racers = {&player()};
        for (int i = 0; i < kOpponents; ++i) racers.push_back(&opponent(i));
        return racers;
    }

    // Needs one value for each racer, in the order of Racers(); a shorter list would be read past
    // its end.
    void SetProgress(const std::vector<float>& progress) {
        const std::vector<Pawn*> racers = Racers();
        for (std::size_t i = 0; i < racers.size(); ++i) racers[i]->raceProgress = progress[i];
    }

    std::vector<int> Places() {
        std::vector<int> places;
        for (Pawn* pawn : Racers()) places.push_back(pawn->racePosition);
        return places;
    }

    static bool CrownShown(const Pawn& pawn) {
        return pawn.rewardObject && pawn.rewardObject->gameObject()->activeSelf();
    }

    RewardObject* crown = nullptr;
};

TEST_F(StandingsTest, RacersAreRankedByProgressAndEqualProgressKeepsThePreviousOrder) {
    struct Case {
        std::string label;
        std::vector<float> progress;
        std::vector<int> places;
    };
    // The rows run in sequence on one race, so the second depends on the first: with all four at
    // 0.3 the places stay 3, 1, 4, 2 instead of falling back to spawn order.
    const std::vector<Case> cases = {
        {"by progress", {0.3f, 0.5f, 0.1f, 0.4f}, {3, 1, 4, 2}},
        {"a tie keeps the order of the last update", {0.3f, 0.3f, 0.3f, 0.3f}, {3, 1, 4, 2}},
        {"overtaking reorders the field", {0.2f, 0.6f, 0.0f, 0.9f}, {3, 2, 4, 1}},
    };
    for (const Case& c : cases) {
        SetProgress(c.progress);
        race().UpdateStandings();
        EXPECT_EQ(Places(), c.places) << c.label;
    }
}

TEST_F(StandingsTest, StandingsRunTenTimesASecondFromTheFirstFrame) {
    SetProgress({0.1f, 0.2f, 0.3f, 0.4f});
    // There is no direct call here: 0.12 s is enough for the race's own update to rank the field.
    RunSeconds(0.12);
    EXPECT_EQ(Places(), (std::vector<int>{4, 3, 2, 1}));
    // The race's pawn list is itself kept in ranking order, and opponent 2 leads with 0.4.
    EXPECT_EQ(race().pawns.front().Get(), &opponent(2));
}

TEST_F(StandingsTest, AFinishedRacerKeepsItsPlaceUnlessForced) {
    SetProgress({0.5f, 0.9f, 0.1f, 0.2f});
    race().UpdateStandings();
    ASSERT_EQ(player().racePosition, 2);
    player().raceFinished = true;
    // Opponent 2 jumps from 0.2 to 0.95, which by progress alone would push the player, at 0.5,
    // down to third.
    SetProgress({0.5f, 0.9f, 0.1f, 0.95f});
    race().UpdateStandings();
    EXPECT_EQ(player().racePosition, 2);
    EXPECT_EQ(opponent(2).racePosition, 1);
    // A forced change may leave two racers on one place; the standings do not repair it.
    player().SetRacePosition(1, true);
    race().UpdateStandings();
    EXPECT_EQ(player().racePosition, 1);
    EXPECT_EQ(opponent(2).racePosition, 1);
}

TEST_F(StandingsTest, TheCrownFollowsTheLeadOnlyInTheGameplayState) {
    SetProgress({0.1f, 0.9f, 0.2f, 0.3f});
    race().UpdateStandings();  // main menu: places are stored silently
    EXPECT_EQ(opponent(0).racePosition, 1);
    for (Pawn* pawn : Racers()) EXPECT_FALSE(CrownShown(*pawn));

    logic().StartGame();
    SetProgress({0.95f, 0.9f, 0.2f, 0.3f});
    race().UpdateStandings();
    EXPECT_TRUE(CrownShown(player()));
    EXPECT_EQ(player().rewardObject->lastTrigger, Pawn::ENABLE_TRIGGER);
    // Opponent 0 passes the player, 0.99 against 0.95, so the crown has to change heads.
    SetProgress({0.95f, 0.99f, 0.2f, 0.3f});
    race().UpdateStandings();
    EXPECT_EQ(player().rewardObject->lastTrigger, Pawn::DISABLE_TRIGGER);
    EXPECT_TRUE(CrownShown(player()));  // the lost crown plays out before it hides
    RunSeconds(0.3);
    EXPECT_FALSE(CrownShown(player()));
    EXPECT_TRUE(CrownShown(opponent(0)));
}

}  // namespace
}  // namespace dashvale::testing
