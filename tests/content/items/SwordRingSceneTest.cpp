#include <gtest/gtest.h>

#include "catalogue/ResourceManager.h"
#include "content/GameSceneFixture.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "items/MeleeRing.h"
#include "korvel/core/GameObject.h"
#include "korvel/render/RenderSystem.h"
#include "platform/EngineSystems.h"
#include "racers/Opponent.h"
#include "racers/Player.h"
#include "racers/RaceLogic.h"

namespace dashvale {
namespace {

/// The real game scene with its physics world, so the ring meets racers through its own trigger volume.
class SwordRingSceneTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // A level past the tutorials: a full field of opponents on the grid.
        WriteFile(GameFile(), R"({"saveVersion": "0.3", "freshInstall": false,
            "levelPack": {"overallLevel": 6, "basicLevel": 3, "allTutorialsFinished": true, "tutorialLevel": 3}})");
        engine.scenes().LoadScene("Game");
        Run(3);
        ASSERT_TRUE(The::gameLogic);
        The::gameLogic->StartGame();
        Run(60);  // the field has left the grid
    }

    /// An opponent racing on the floor of the pipe, like the player.
    Opponent* RacingOpponent() const {
        Opponent* found = nullptr;
        for (const korvel::Ref<Opponent>& ref : The::raceLogic->opponents) {
            Opponent* opponent = ref.Get();
            if (opponent && opponent->gameObject()->activeInHierarchy() && opponent->driving && !opponent->dead &&
                opponent->physicsMode == Pawn::PhysicsMode::HalfPipe) {
                found = opponent;
            }
        }
        return found;
    }

    /// Holds `opponent` `across` units to the side of the player for `frames`, on the player's stretch of
    /// track and at its speed: inside the ring's reach, outside a grab's.
    void HoldBeside(Opponent& opponent, float across, int frames) {
        for (int i = 0; i < frames && !opponent.dead; ++i) {
            const Player& player = *The::player;
            opponent.previousPathNode = player.previousPathNode;
            opponent.nextPathNode = player.nextPathNode;
            opponent.FindNearbyTrackPieces();
            opponent.position = player.position + korvel::Vector3(player.position.x > 0.0f ? -across : across, 0.0f, 0.0f);
            opponent.velocity = player.velocity;
            Run(1);
        }
    }

    EngineSystems systems{engine, EngineSystemOptions{true, {}}};
    korvel::RenderSystem renderer{engine, nullptr};
};

TEST_F(SwordRingSceneTest, AnOpponentTouchedByTheRingIsKnockedOutOnlyOnceTheSwordsAreOut) {
    Player& player = *The::player;
    ASSERT_TRUE(player.driving);
    ASSERT_EQ(player.physicsMode, Pawn::PhysicsMode::HalfPipe);
    Opponent* rival = RacingOpponent();
    ASSERT_NE(rival, nullptr);

    player.SetWeapon(The::resources->weapons.meleeRing.Get());
    const korvel::Ref<MeleeRing> ring = RefCast<MeleeRing>(korvel::Ref<PowerUp>(player.powerUp));
    ASSERT_TRUE(ring);
    ASSERT_EQ(ring->weapons.size(), 8u);
    HoldBeside(*rival, 3.0f, 8);  // 0.13 s: the swords take 0.24 s to come out
    EXPECT_FALSE(rival->dead) << "touched while the swords were still coming out";
    EXPECT_EQ(ring->weapons.size(), 8u);

    Opponent& target = *rival;
    HoldBeside(target, 30.0f, 30);  // away from the ring, until it is armed
    ASSERT_FALSE(target.dead);
    const std::size_t armed = ring->weapons.size();  // other racers the ring met meanwhile took theirs
    HoldBeside(target, 3.0f, 10);
    EXPECT_TRUE(target.dead) << "touched by an armed ring";
    EXPECT_LT(ring->weapons.size(), armed) << "a sword spent";
    EXPECT_FALSE(player.grabThrowing) << "the ring struck before the racers met";
}

}  // namespace
}  // namespace dashvale
