/*
 * Exercises a worn magnet: which coins it pulls, which one it turns to, when a pulled coin pays
 * and how long the magnet lasts. The tests place coins relative to the racer or the magnet's
 * pivot, which also lists them on the track, where the magnet looks for them. They then call the
 * pull directly or advance fixed steps. Tests that loop over cases with a fresh magnet remove the
 * old one and step once before the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "items/ItemTestContext.h"
#include "korvel/core/Engine.h"

namespace dashvale::testing {
namespace {

using MagnetTest = ItemTest;

// The range is measured along the racer's forward direction alone: a coin 14 up and 12 across
// still counts as range - 1, and coins behind are pulled too.
TEST_F(MagnetTest, PullsEveryCoinUpToItsRangeAheadAndNoneBeyond) {
    const float range = tuning.config.magnetRange;
    const struct {
        float ahead, up, across;
        bool pulled;
        const char* what;
    } cases[] = {
        {range, 0.0f, 0.0f, true, "exactly at the range"},
        {range + 0.05f, 0.0f, 0.0f, false, "just beyond it"},
        {range + 20.0f, 0.0f, 0.0f, false, "far ahead"},
        {range - 1.0f, 14.0f, 12.0f, true, "up the wall beside the range"},
        {0.0f, 1.0f, 0.0f, true, "level with the racer"},
        {-30.0f, 1.0f, 0.0f, true, "behind the racer"},
    };
    MagnetPowerUp& magnet = GiveMagnet();
    const korvel::Transform* frame = player->pathSpace.Get();
    std::vector<Coin*> coins;
    // All coins are listed before the single pull, so one call has to sort the near from the far.
    for (const auto& c : cases) coins.push_back(&PlaceCoin(Ahead(c.ahead, c.up) + frame->right() * c.across));
    magnet.CollectNearestCoins();
    for (std::size_t i = 0; i < coins.size(); ++i) {
        EXPECT_EQ(coins[i]->distanceCollecting, cases[i].pulled) << cases[i].what;
        EXPECT_EQ(coins[i]->collider->enabled(), !cases[i].pulled) << cases[i].what << ": a pulled coin is out of reach";
    }
}

TEST_F(MagnetTest, LeavesCoinsThatAreGoneOrAlreadyFlying) {
    MagnetPowerUp& magnet = GiveMagnet();
    Coin& hidden = PlaceCoin(Ahead(5.0f));
    hidden.gameObject()->SetActive(false);  // a piece culled behind the racer
    Coin& flying = PlaceCoin(Ahead(5.0f));
    flying.DistanceCollect();
    // Keeps the handle of the first flight, so the check below is about that flight and not one
    // started in its place.
    const korvel::Coroutine flight = flying.distanceCollectSequence;
    track->coins.push_back(nullptr);  // destroyed with its piece
    magnet.CollectNearestCoins();
    EXPECT_FALSE(hidden.distanceCollecting);
    EXPECT_TRUE(flight.IsRunning());
    EXPECT_FALSE(log.Contains(korvel::LogLevel::Warning, "Coroutine couldn't be started"));
}

// The return value is the coin the magnet turns to, or null when none is within fifty of the
// pivot. For 20, 10, 30 that is index 1; for 10, 10 the later coin does not displace index 0.
TEST_F(MagnetTest, TurnsToTheNearestCoinWithinFiftyAndTheEarlierOfTwoAsNear) {
    const struct {
        std::vector<float> distances;  ///< from the magnet's pivot, straight up
        int aimed;                     ///< index, -1 for none
        const char* what;
    } cases[] = {
        {{60.0f}, -1, "nothing within fifty"},
        {{20.0f, 10.0f, 30.0f}, 1, "the nearest"},
        {{10.0f, 10.0f}, 0, "a tie keeps the earlier coin"},
        {{49.5f}, 0, "just within"},
        {{}, -1, "no coins at all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        track->coins.clear();
        MagnetPowerUp& magnet = GiveMagnet();
        const korvel::Vector3 pivot = magnet.pivotTransform->position();
        std::vector<Coin*> coins;
        // Placed straight above the pivot, a coin's distance from it is exactly d.
        for (float d : c.distances) coins.push_back(&PlaceCoin(pivot + korvel::Vector3(0.0f, d, 0.0f)));
        Coin* aimed = magnet.CollectNearestCoins();
        EXPECT_EQ(aimed, c.aimed < 0 ? nullptr : coins[static_cast<std::size_t>(c.aimed)]);
        player->RemoveMagnet();
        Step();
    }
}

TEST_F(MagnetTest, APulledCoinPaysOnArrivalUnlessItsMagnetVanishesOnTheWay) {
    const struct {
        bool magnetRemovedOnTheWay;
        float paid;
        const char* what;
    } cases[] = {
        {false, 1.0f, "it flies into the magnet and pays"},
        {true, 0.0f, "it stops where it was and can no longer be taken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        track->coins.clear();
        player->coins = 0.0f;
        MagnetPowerUp& magnet = GiveMagnet();
        Coin& coin = PlaceCoin(Ahead(10.0f, 3.0f));
        coin.DistanceCollect();
        Step(2);
        if (c.magnetRemovedOnTheWay) player->RemoveMagnet();
        // Read after the removal, so any movement in the next 15 steps would break the comparison
        // below.
        const korvel::Vector3 stopped = coin.transform()->position();
        Step(15);
        EXPECT_FLOAT_EQ(player->coins, c.paid);
        EXPECT_EQ(coin.collected, !c.magnetRemovedOnTheWay);
        if (c.magnetRemovedOnTheWay) {
            EXPECT_TRUE(coin.gameObject()->activeSelf());
            EXPECT_EQ(coin.transform()->position(), stopped);
            // A stopped coin keeps its collider off, so driving through it later cannot collect
            // it.
            EXPECT_FALSE(coin.collider->enabled());
        }
        (void)magnet;
        player->RemoveMagnet();
        Step();
    }
}

TEST_F(MagnetTest, LastsItsTunedTimeShrinksAwayAndIsRemoved) {
    const struct {
        float duration;
        float at;  ///< s after it was given
        bool held;
        bool shrinking;
        const char* what;
    } cases[] = {
        {1.0f, 0.9f, true, false, "within its time"},
        {1.0f, 1.3f, true, true, "its time is up: the farewell animation"},
        {1.0f, 1.8f, false, false, "removed 0.6 s later"},
        {0.0f, 30.0f, true, false, "no time limit"},
        {-1.0f, 30.0f, true, false, "a negative time is no limit either"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tuning.config.magnetDuration = c.duration;
        // A weak reference, because the magnet may be destroyed during the steps; it then tests
        // false, where a plain reference would dangle.
        const korvel::Ref<MagnetPowerUp> magnet = &GiveMagnet();
        // The cast may drop one 0.02 s step. The sample times lie far enough from the changes at
        // 1.0 s and 1.6 s for that not to matter.
        Step(static_cast<int>(c.at / korvel::Time::fixedDeltaTime));
        EXPECT_EQ(static_cast<bool>(magnet), c.held);
        EXPECT_EQ(player->powerUpActive, c.held);
        if (magnet) {
            EXPECT_EQ(magnet->animator->currentState() == ItemAnimator::DISAPPEAR_STATE, c.shrinking);
        }
        player->RemoveMagnet();
        Step();
    }
}

}  // namespace
}  // namespace dashvale::testing
