/*
 * Checks changes made to a track while a race is on: hiding the keys or power-ups still lying
 * there, and revealing an opponent that was held back. The fixture lays a track with two pieces,
 * and Pickup makes items with a chosen collected flag. Each test fills the lists on the track or
 * the race logic by hand, calls one Track method and looks at which objects are still active.
 */
#include <gtest/gtest.h>

#include "game/The.h"
#include "items/KeyPickup.h"
#include "items/PowerupItem.h"
#include "korvel/core/Engine.h"
#include "racers/Opponent.h"
#include "racers/RaceLogic.h"
#include "track/Track.h"
#include "track/TrackPiece.h"

namespace dashvale {
namespace {

class TrackRaceChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        track = engine.CreateGameObject("Track")->AddComponent<Track>();
        for (auto*& piece : pieces)
            piece = engine.CreateGameObject("Piece", track->transform())->AddComponent<TrackPiece>();
    }
    // The pointer is static and outlives the fixture, so it is cleared before the engine member is
    // destroyed.
    void TearDown() override { The::raceLogic = nullptr; }

    template <class T>
    T* Pickup(bool collected) {
        // The item is always a child of the first piece, whatever parentTrackPiece a test gives it
        // later.
        auto* item = engine.CreateGameObject("Pickup", pieces[0]->transform())->AddComponent<T>();
        item->collected = collected;
        return item;
    }

    korvel::Engine engine;
    Track* track = nullptr;
    TrackPiece* pieces[2] = {};
};

TEST_F(TrackRaceChangesTest, KeysOnTheTrackGoOnceTheCapIsReachedAndCollectedOnesStayAsTheyAre) {
    KeyPickup* lying = Pickup<KeyPickup>(false);
    KeyPickup* collected = Pickup<KeyPickup>(true);
    // The null entry must be skipped, not followed.
    track->keys = {lying, collected, nullptr};
    track->HideAllKeys();
    EXPECT_FALSE(lying->gameObject()->activeSelf());
    EXPECT_TRUE(collected->gameObject()->activeSelf());
}

TEST_F(TrackRaceChangesTest, PowerUpsGoExceptOnThePieceOfTheLastOneCollected) {
    PowerupItem* elsewhere = Pickup<PowerupItem>(false);
    // Its transform sits under pieces[0], yet it must be hidden: parentTrackPiece decides, not the
    // place in the hierarchy.
    elsewhere->parentTrackPiece = pieces[1];
    PowerupItem* besideIt = Pickup<PowerupItem>(false);
    besideIt->parentTrackPiece = pieces[0];
    PowerupItem* collected = Pickup<PowerupItem>(true);
    // Set to the piece that is not spared, so the collected flag alone can keep this one on.
    collected->parentTrackPiece = pieces[1];
    track->powerUps = {elsewhere, besideIt, collected};
    track->HideAllPowerUps(pieces[0]);
    EXPECT_FALSE(elsewhere->gameObject()->activeSelf());
    EXPECT_TRUE(besideIt->gameObject()->activeSelf());
    EXPECT_TRUE(collected->gameObject()->activeSelf());
}

TEST_F(TrackRaceChangesTest, ARevealedOpponentLeavesTheWaitingList) {
    auto* race = engine.CreateGameObject("RaceLogic")->AddComponent<RaceLogic>();
    The::raceLogic = race;
    auto* waiting = engine.CreateGameObject("Opponent")->AddComponent<Opponent>();
    auto* other = engine.CreateGameObject("Other")->AddComponent<Opponent>();
    waiting->gameObject()->SetActive(false);
    // The revealed opponent comes second, so removing simply the front entry would fail the test.
    race->hiddenOpponents = {other, waiting};
    track->ShowHiddenOpponent(*waiting);
    EXPECT_TRUE(waiting->gameObject()->activeSelf());
    ASSERT_EQ(race->hiddenOpponents.size(), 1u);
    EXPECT_EQ(race->hiddenOpponents[0].Get(), other);
}

}  // namespace
}  // namespace dashvale
