/*
 * Checks that spawner markers placed in a track piece's content turn into coins, keys and
 * power-ups. The fixture builds a small scene: a track, a piece under it, and under the piece both
 * the content with the markers and a separate holder for what they make. Spawners take their
 * templates from the catalogue published through The::resources, so that must be set before Spawn
 * is called. Keys and power-ups are also entered in the track's lists, which the tests read back.
 * The catalogue pointer and the saved level are global and are put back after each test.
 */
#include <gtest/gtest.h>

#include "catalogue/ResourceManager.h"
#include "config/ScopedGameConfig.h"
#include "game/The.h"
#include "items/Coin.h"
#include "items/KeyPickup.h"
#include "items/PowerupItem.h"
#include "korvel/core/Engine.h"
#include "korvel/math/Random.h"
#include "props/ObjectSpawner.h"
#include "save/Var.h"
#include "track/Track.h"
#include "track/TrackPiece.h"

namespace dashvale {
namespace {

using SpawnType = PowerUpObjectSpawner::SpawnPowerupType;
using Kind = PowerUp::PowerUpType;

/// A track with one piece whose content holds the spawners, and a catalogue with the pickup templates.
class SpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources = engine.CreateGameObject("Managers")->AddComponent<ResourceManager>();
        The::resources = resources;
        resources->templates.coin = engine.CreateTemplate("Coin")->AddComponent<Coin>();
        resources->templates.key = engine.CreateTemplate("Key")->AddComponent<KeyPickup>();
        track = engine.CreateGameObject("Track")->AddComponent<Track>();
        piece = engine.CreateGameObject("Piece", track->transform())->AddComponent<TrackPiece>();
        content = engine.CreateGameObject("Content", piece->transform());
        // A sibling of the content, so a test can tell an object placed in the holder from one
        // placed beside its marker.
        holder = engine.CreateGameObject("SpawnedContent", piece->transform())->transform();
        // The key tests overwrite this global level, so it is kept here for TearDown to restore.
        savedLevel = Var::gameSaveData.levelPack.overallLevel;
    }

    void TearDown() override {
        // The catalogue belongs to this fixture's engine, so the global pointer must not outlive
        // it.
        The::resources = nullptr;
        Var::gameSaveData.levelPack.overallLevel = savedLevel;
    }

    // Entries are appended, and the order matters: when two share a kind, the one added first is
    // the one spawned.
    void AddPowerUp(const char* name, Kind kind) {
        auto* item = engine.CreateTemplate(name)->AddComponent<PowerupItem>();
        item->type = kind;
        resources->templates.powerUps.push_back(item);
    }

    template <class Spawner>
    Spawner* Marker() {
        korvel::GameObject* marker = engine.CreateGameObject("Marker", content->transform());
        // A position away from the origin, so an object that failed to take the marker's place
        // would be noticed.
        marker->transform()->SetPosition(korvel::Vector3(1.0f, 2.0f, 3.0f));
        return marker->AddComponent<Spawner>();
    }

    korvel::Engine engine;
    testing::ScopedGameConfig config;
    ResourceManager* resources = nullptr;
    Track* track = nullptr;
    TrackPiece* piece = nullptr;
    korvel::GameObject* content = nullptr;
    korvel::Transform* holder = nullptr;
    int savedLevel = 0;
};

TEST_F(SpawnerTest, ACoinTakesTheMarkersPlace) {
    auto* marker = Marker<CurrencyObjectSpawner>();
    korvel::GameObject* coin = marker->Spawn(holder);
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin->GetComponent<Coin>(), nullptr);
    EXPECT_EQ(coin->transform()->parent(), holder);
    EXPECT_EQ(coin->transform()->position(), korvel::Vector3(1.0f, 2.0f, 3.0f));
    // The coin replaces its marker, which is switched off rather than left standing in the same
    // spot.
    EXPECT_FALSE(marker->gameObject()->activeSelf());
}

TEST_F(SpawnerTest, WithoutAHolderTheObjectGoesBesideTheMarker) {
    auto* marker = Marker<CurrencyObjectSpawner>();
    // With no holder given, the new object goes under the marker's own parent, here the content.
    EXPECT_EQ(marker->Spawn(nullptr)->transform()->parent(), content->transform());
}

struct KeyCase {
    int overallLevel;
    int keySpawnLevel;
    bool expectKey;
};

class KeySpawnerTest : public SpawnerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeySpawnerTest, KeysAppearFromTheKeyLevelOn) {
    Var::gameSaveData.levelPack.overallLevel = GetParam().overallLevel;
    config.config.keySpawnLevel = GetParam().keySpawnLevel;
    auto* marker = Marker<KeyObjectSpawner>();
    korvel::GameObject* key = marker->Spawn(holder);
    EXPECT_EQ(key != nullptr, GetParam().expectKey);
    // A key that is made must also be entered in the track's list, and a refused one must leave no
    // entry.
    EXPECT_EQ(track->keys.size(), GetParam().expectKey ? 1u : 0u);
    EXPECT_TRUE(marker->gameObject()->activeSelf());  // the key marker stays either way
}

// The key level itself counts, so 3 against 3 gives a key while 2 against 3 gives none. A key
// level of 0 allows keys from the very first level.
INSTANTIATE_TEST_SUITE_P(Levels, KeySpawnerTest,
                         ::testing::Values(KeyCase{2, 3, false}, KeyCase{3, 3, true}, KeyCase{9, 3, true},
                                           KeyCase{0, 0, true}));

struct PowerUpCase {
    const char* name;
    SpawnType asked;
    bool withCatalogue;
    const char* expected;  ///< template name, or "" for nothing
};

class PowerUpSpawnerTest : public SpawnerTest, public ::testing::WithParamInterface<PowerUpCase> {};

TEST_P(PowerUpSpawnerTest, MakesThePowerUpAskedFor) {
    const PowerUpCase& c = GetParam();
    if (c.withCatalogue) {
        AddPowerUp("Magnet", Kind::Magnet);
        AddPowerUp("Swords", Kind::Weapon);
        // A second template of the same kind; asking for a magnet must still give the first one.
        AddPowerUp("SecondMagnet", Kind::Magnet);
    }
    auto* marker = Marker<PowerUpObjectSpawner>();
    marker->powerup = c.asked;
    korvel::GameObject* made = marker->Spawn(holder);
    if (std::string(c.expected).empty()) {
        EXPECT_EQ(made, nullptr);
        EXPECT_TRUE(track->powerUps.empty());
        return;
    }
    ASSERT_NE(made, nullptr);
    // The spawned copy keeps its template's name, which is how the test knows which catalogue
    // entry was used.
    EXPECT_EQ(made->name, c.expected);
    // Asserted rather than expected, because the next line indexes the list.
    ASSERT_EQ(track->powerUps.size(), 1u);
    // The piece is not passed to Spawn; it has to be found from where the marker sits in the
    // scene.
    EXPECT_EQ(track->powerUps[0]->parentTrackPiece.Get(), piece);
}

// The names become part of the gtest test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, PowerUpSpawnerTest,
                         ::testing::Values(PowerUpCase{"FirstMagnet", SpawnType::Magnet, true, "Magnet"},
                                           PowerUpCase{"Weapon", SpawnType::Weapon, true, "Swords"},
                                           PowerUpCase{"RandomFromNothing", SpawnType::Random, false, ""},
                                           PowerUpCase{"MissingKind", SpawnType::Weapon, false, ""}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SpawnerTest, ARandomPowerUpDrawsEveryKind) {
    AddPowerUp("Magnet", Kind::Magnet);
    AddPowerUp("Swords", Kind::Weapon);
    std::set<std::string> seen;
    korvel::Random::InitState(9);
    for (int i = 0; i < 40; ++i) {
        // A new marker for each draw, so no spawn depends on what an earlier one did to its
        // marker. With two kinds and an even choice, missing one in forty draws is practically
        // impossible, and the fixed seed makes the run repeatable.
        auto* marker = Marker<PowerUpObjectSpawner>();
        seen.insert(marker->Spawn(holder)->name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Magnet", "Swords"}));
}

}  // namespace
}  // namespace dashvale
