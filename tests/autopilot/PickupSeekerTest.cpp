/*
 * Tests which pickups PickupSeeker marks on a route plan and where across the pipe it expects
 * them. Pickups lie on the fixture's track; Mark() reads player and track and lowers the plan's
 * cost by the pickup's value, so a reward is read back as a negated cost. What a pickup is worth
 * depends on the magnet held and the keys already collected.
 */
#include "autopilot/PickupSeeker.h"

#include <gtest/gtest.h>

#include "autopilot/RoutePlan.h"
#include "items/ItemTestContext.h"

namespace dashvale::testing {
namespace {

using autopilot::LaneOutlook;
using autopilot::PickupSeeker;
using autopilot::RoutePlan;

TEST(PickupSeekerPlace, APickupOnTheSurfaceIsMetWhereItLiesOneInTheAirFromTheFloorBelow) {
    // At (0, 19) the ceiling at height 32 is 13 away and the floor 19, yet the place is 0: the
    // nearer surface does not decide. The wall and ceiling cases lie about 2 units or less off the
    // surface.
    const struct {
        float x, y;
        float place;
        const char* what;
    } cases[] = {
        {3.0f, 1.5f, 3.0f, "on the floor"},
        {19.7f, 10.6f, LaneOutlook::PlaceOf(19.7f, 10.6f), "on the wall"},
        {0.0f, 30.5f, LaneOutlook::PlaceOf(0.0f, 30.5f), "under the ceiling"},
        {0.0f, 19.0f, 0.0f, "over a jump in the middle of the pipe, not on the ceiling"},
        {-10.0f, 10.0f, -10.0f, "in the air beside the middle"},
    };
    for (const auto& c : cases) EXPECT_NEAR(PickupSeeker::PlaceOf(c.x, c.y), c.place, 1e-4f) << c.what;
}

class PickupSeekerTest : public ItemTest {
protected:
    /// The reward the plan sees `ahead` units down the track at `place` across it.
    float Reward(float ahead, float place) {
        // No lanes are added to this plan, so away from a mark the cost is 0 and the negated cost
        // is the pickup's value alone.
        RoutePlan plan(24, 10.0f);
        seeker.Mark(*player, *track, plan);
        return -plan.SliceAt(ahead)->CostAt(place);
    }

    PickupSeeker seeker;
};

TEST_F(PickupSeekerTest, SeeksWhatStillCountsAndLeavesTheRest) {
    enum class Kind { Coin, Key, PowerUp };
    const struct {
        Kind kind;
        bool magnetHeld;
        int keysTaken;
        float reward;
        const char* what;
    } cases[] = {
        {Kind::Coin, false, 0, PickupSeeker::COIN_VALUE, "a coin"},
        {Kind::Coin, true, 0, 0.0f, "a coin the held magnet will pull in anyway"},
        {Kind::Key, false, 0, PickupSeeker::KEY_VALUE, "a key"},
        {Kind::Key, false, 1, 0.0f, "a key past the race's share"},
        {Kind::PowerUp, false, 0, PickupSeeker::POWER_UP_VALUE, "a power-up"},
        {Kind::PowerUp, true, 0, PickupSeeker::HELD_POWER_UP_VALUE, "a power-up that would only replace the magnet"},
    };
    // With a cap of 1, the case with one key taken has used up the share.
    tuning.config.keyCollectCapOnTrack = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        track->coins.clear();
        track->keys.clear();
        track->powerUps.clear();
        logic->keysCollected = c.keysTaken;
        if (c.magnetHeld) GiveMagnet();
        const korvel::Vector3 at = Ahead(55.0f, 1.5f);
        if (c.kind == Kind::Coin) PlaceCoin(at);
        if (c.kind == Kind::Key) PlaceKey(at);
        if (c.kind == Kind::PowerUp) {
            PowerupItem& item = Place<PowerupItem>(at);
            track->powerUps.push_back(&item);
        }
        EXPECT_NEAR(Reward(55.0f, 0.0f), c.reward, 1e-4f);
        // The magnet must not carry over into the next case.
        player->RemoveMagnet();
        Step();
    }
}

TEST_F(PickupSeekerTest, TakenHiddenAndPassedPickupsAreNotSought) {
    Coin& taken = PlaceCoin(Ahead(45.0f, 1.5f));
    taken.collected = true;
    PlaceKey(Ahead(65.0f, 1.5f)).gameObject()->SetActive(false);
    PlaceCoin(Ahead(-10.0f, 1.5f));
    // Just 1 unit ahead already counts as passed.
    PlaceCoin(Ahead(1.0f, 1.5f));
    RoutePlan plan(24, 10.0f);
    seeker.Mark(*player, *track, plan);
    for (int k = 0; k < plan.sliceCount(); ++k) EXPECT_EQ(plan.slice(k).CostAt(0.0f), 0.0f) << "slice " << k;
}

}  // namespace
}  // namespace dashvale::testing
