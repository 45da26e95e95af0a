/*
 * Takes the player across the finish line twice and checks that only the first crossing has an
 * effect. The same test runs once for a winner and once for a racer in third place, who differ in
 * whether confetti appears. CrossFinishline is called directly, so the game state, throw window
 * and flip flag are set by hand between the two crossings.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/ResourceManager.h"
#include "racers/PlayerTestContext.h"
#include "services/GameEffect.h"
#include "track/FinishTrackPiece.h"

namespace dashvale::testing {
namespace {

struct FinishCase {
    const char* name;
    int place;
    bool confetti;
};

/// The player near a finish line, with the catalogue's confetti.
class PlayerFinishTest : public PlayerTest, public ::testing::WithParamInterface<FinishCase> {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        resources = engine.CreateGameObject("Managers")->AddComponent<ResourceManager>();
        resources->effects.confettiLoop = engine.CreateTemplate("Confetti")->AddComponent<GameEffect>();
        finish = engine.CreateGameObject("Finish", track->transform())->AddComponent<FinishTrackPiece>();
        finish->centerNode = track->pathNodes.at(40);
        track->finishPiece = finish;
    }

    void TearDown() override {
        // The holds global pointers that outlive the fixture; one left here would lead the next
        // test to a destroyed manager.
        The::resources = nullptr;
        PlayerTest::TearDown();
    }

    ResourceManager* resources = nullptr;
    FinishTrackPiece* finish = nullptr;
};

TEST_P(PlayerFinishTest, TheFirstCrossingEndsTheRaceAndASecondOneChangesNothing) {
    const FinishCase& c = GetParam();
    player->racePosition = c.place;
    player->flipping = true;
    player->CrossFinishline();
    EXPECT_TRUE(player->raceFinished);
    EXPECT_FALSE(player->flipping);
    EXPECT_FALSE(player->driving);
    EXPECT_EQ(logic->CurrentGameState(), GameLogic::GameState::LevelComplete);
    // Asserted and not just expected, since the position check below reads through the reference.
    ASSERT_EQ(static_cast<bool>(player->victoryParticles), c.confetti);
    if (c.confetti) {
        EXPECT_EQ(player->victoryParticles->transform()->position(), finish->centerNode->transform()->position());
    }
    // A grab may still start in the frame of the crossing; the window closes one frame later.
    EXPECT_TRUE(logic->finishThrowTime);
    Step();
    EXPECT_FALSE(logic->finishThrowTime);

    // Pushed back and over the line again: no confetti, no second finish, no second window.
    const GameEffect* firstConfetti = player->victoryParticles.Get();
    // State, window and flip are set to the opposite of what the first crossing left, so a second
    // finish would show in each of them.
    logic->currentGameState = GameLogic::GameState::Gameplay;
    logic->finishThrowTime = true;
    player->flipping = true;
    player->CrossFinishline();
    Step(2);
    // For the racer in third both are null, so this also shows that the second crossing brings no
    // late confetti.
    EXPECT_EQ(player->victoryParticles.Get(), firstConfetti);
    EXPECT_TRUE(player->flipping);
    EXPECT_EQ(logic->CurrentGameState(), GameLogic::GameState::Gameplay);
    EXPECT_TRUE(logic->finishThrowTime);
}

INSTANTIATE_TEST_SUITE_P(Places, PlayerFinishTest,
                         ::testing::Values(FinishCase{"winning", 1, true}, FinishCase{"trailing", 3, false}),
                         [](const ::testing::TestParamInfo<FinishCase>& place) {
                             // This becomes part of the test's name, where GoogleTest accepts only
                             // letters, digits and underscores, so a new case can't have spaces in
                             // its name.
                             return std::string(place.param.name);
                         });

}  // namespace
}  // namespace dashvale::testing
