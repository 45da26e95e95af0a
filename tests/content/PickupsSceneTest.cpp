#include <gtest/gtest.h>

#include <vector>

#include "catalogue/ResourceManager.h"
#include "content/GameSceneFixture.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "items/Coin.h"
#include "items/KeyPickup.h"
#include "items/MagnetPowerUp.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/PhysicsWorld.h"
#include "korvel/ui/UiAnimator.h"
#include "racers/Player.h"
#include "track/Track.h"
#include "ui/GameUI.h"
#include "ui/KeyIndicator.h"
#include "ui/KeysUI.h"
#include "world/World.h"

namespace dashvale::testing {
namespace {

/// The real game scene with its physics: the player races and drives through the catalogue's pickups,
/// laid on its line a little way ahead as the track's spawners lay them.
class PickupsSceneTest : public GameSceneTest {
protected:
    void TearDown() override {
        korvel::Time::timeScale = 1.0f;
        GameSceneTest::TearDown();
    }

    void StartRace() {
        WriteFile(GameFile(), R"({"saveVersion": "0.3", "keyCount": 2, "freshInstall": false,
                                  "levelPack": {"overallLevel": 3, "tutorialLevel": 3, "allTutorialsFinished": true}})");
        engine.scenes().LoadScene("Game");
        Run(3);
        ASSERT_TRUE(The::gameLogic && The::player && The::resources && The::world && The::world->track);
        The::gameLogic->StartGame();
        Run(30);
    }
    Player& player() { return *The::player; }
    Track& track() { return *The::world->track; }

    /// A copy of a catalogue pickup `ahead` track units in front of the player, over the centre line.
    template <class T>
    T& Lay(const T* pickup, float ahead) {
        const auto [point, rotation] = track().GetPointAtPosition(player().position.z + ahead);
        return *engine.Instantiate(pickup, point + rotation * korvel::Vector3(0.0f, 1.5f, 0.0f), korvel::math::Identity());
    }
    /// Races on until the player is `beyond` units past track distance `z`.
    void DrivePast(float z, float beyond = 5.0f) {
        for (int frame = 0; frame < 600 && player().position.z < z + beyond; ++frame) Run(1);
    }
    int SavedKeys() const { return ReadJson(GameFile()).value("keyCount", -1); }

    korvel::PhysicsWorld physics{engine};
};

TEST_F(PickupsSceneTest, ThePlayerTakesACoinLineAKeyAndAMagnetThatPullsCoinsUpToItsRange) {
    StartRace();
    const ResourceManager& resources = *The::resources;

    // A line of coins.
    std::vector<Coin*> line;
    for (int i = 0; i < 6; ++i) {
        line.push_back(&Lay(resources.templates.coin.Get(), 20.0f + 4.0f * static_cast<float>(i)));
        track().coins.push_back(line.back());
    }
    const float coinsBefore = player().coins;
    DrivePast(player().position.z + 40.0f);
    for (const Coin* coin : line) EXPECT_TRUE(coin->collected);
    EXPECT_FLOAT_EQ(player().coins - coinsBefore, 6.0f) << "one coin each at the first coin-bonus level";

    // A chest key: counted at once, saved with the next save, flown into the third slot of the counter.
    KeyPickup& key = Lay(resources.templates.key.Get(), 25.0f);
    track().keys.push_back(&key);
    DrivePast(player().position.z + 25.0f);
    EXPECT_TRUE(key.collected);
    EXPECT_EQ(The::gameLogic->keysCollected, 1);
    EXPECT_EQ(Var::gameSaveData.keyCount, 3);
    const KeysUI& counter = *The::gameUI->keys;
    Run(80);  // the key's flight into its slot
    EXPECT_TRUE(counter.keyIndicators[2]->animator->IsInState("Collect")) << "the third slot takes the key";
    EXPECT_FALSE(counter.keyIndicators[1]->animator->IsInState("Collect"));

    // A magnet: taken and worn; a coin exactly its range ahead flies in, one just beyond does not.
    const PowerupItem* magnetItem = resources.templates.powerUps.front().Get();
    ASSERT_EQ(magnetItem->type, PowerUp::PowerUpType::Magnet);
    track().powerUps.push_back(&Lay(magnetItem, 25.0f));
    DrivePast(player().position.z + 25.0f);
    ASSERT_NE(MagnetPowerUp::HeldBy(player()), nullptr);
    korvel::Time::timeScale = 0.0f;  // the racer holds still while the magnet looks
    Run(1);
    const korvel::Transform& frame = *player().pathSpace;
    const float range = tuning.config.magnetRange;
    Coin& within = *engine.Instantiate(resources.templates.coin.Get(), frame.position() + frame.forward() * range,
                                       korvel::math::Identity());
    Coin& beyond = *engine.Instantiate(resources.templates.coin.Get(),
                                       frame.position() + frame.forward() * (range + 0.05f), korvel::math::Identity());
    track().coins.push_back(&within);
    track().coins.push_back(&beyond);
    Run(1);
    EXPECT_TRUE(within.distanceCollecting);
    EXPECT_FALSE(beyond.distanceCollecting);
    korvel::Time::timeScale = 1.0f;
    const float coinsBeforePull = player().coins;
    Run(20);
    EXPECT_TRUE(within.collected) << "it flew into the magnet";
    EXPECT_GE(player().coins - coinsBeforePull, 1.0f);

    // The race ends; its save carries the key.
    EXPECT_EQ(SavedKeys(), 2) << "a key is not saved the moment it is taken";
    player().SetRacePosition(1, true);
    player().CrossFinishline();
    Run(30);
    ASSERT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::LevelComplete);
    EXPECT_EQ(SavedKeys(), 3);
}

}  // namespace
}  // namespace dashvale::testing
