/*
 * Tests what happens when a racer takes a coin, key, magnet or weapon: the payment, the sound, the
 * counters, the items sent away and the power-up worn. Some tests go through the player's trigger
 * handler with the item's collider, others call the item's collect method directly. Save data,
 * tuning and race counters are set before each pickup, because the outcome depends on them. Taken
 * keys and power-ups stay active for a while, so several tests step on before checking that they
 * are gone or starting the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "items/ItemTestContext.h"
#include "korvel/core/Engine.h"
#include "save/Var.h"

namespace dashvale::testing {
namespace {

class PickupsTest : public ItemTest {
protected:
    /// Drives the player into the item's trigger volume, as the physics step reports it.
    void Touch(Item& item) { player->OnTriggerEnter(*item.collider); }
};

// The pay is 1 plus a tenth for each level above the first: level 2 gives 1.1 and level 3 gives
// 1.2. A second contact or a magnet's pull must leave that sum unchanged.
TEST_F(PickupsTest, ACoinPaysItsBonusOnceHoweverItIsReachedAgain) {
    enum class Again { Nothing, Contact, MagnetPull };
    const struct {
        int coinBonusLevel;
        Again again;
        float paid;
        const char* what;
    } cases[] = {
        {1, Again::Nothing, 1.0f, "one coin at the first upgrade level"},
        {3, Again::Nothing, 1.2f, "a tenth more per level"},
        {1, Again::Contact, 1.0f, "driving through it twice"},
        {2, Again::MagnetPull, 1.1f, "a magnet pulling the coin already taken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Var::gameSaveData.flipRewardUpgradeLevel = c.coinBonusLevel;
        player->coins = 0.0f;
        Coin& coin = PlaceCoin(Ahead(30.0f));
        Touch(coin);
        EXPECT_TRUE(coin.collected);
        EXPECT_FALSE(coin.gameObject()->activeSelf()) << "a coin is gone at once, with no hop";
        if (c.again == Again::Contact) Touch(coin);
        if (c.again == Again::MagnetPull) {
            coin.gameObject()->SetActive(true);  // seen by the magnet as if it still lay there
            GiveMagnet().CollectNearestCoins();
            // Pulled coins pay on arrival, so 0.4 s passes before the total is checked for a
            // second payment.
            Step(20);
        }
        EXPECT_FLOAT_EQ(player->coins, c.paid);
        player->RemoveMagnet();
    }
}

// Two conditions select the magnet's coin sound: a magnet is held and that sound has a clip. If
// either fails, the plain coin sound plays.
TEST_F(PickupsTest, TheCoinSoundSwitchesOnlyWhileAMagnetIsHeldAndHasItsSound) {
    const struct {
        bool magnet;
        bool magnetSoundHasClip;
        const char* heard;
    } cases[] = {
        {false, true, "collectCoin"},
        {true, true, "collectCoinWithMagnet"},
        {true, false, "collectCoin"},
    };
    // Kept so that a case can put the clips back after another has emptied the list.
    const auto magnetClips = resources->sounds.collectCoinWithMagnet->clipList;
    // The expected sound changes from each case to the next, so a clip left on the emitter by the
    // previous case cannot pass for the new one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        resources->sounds.collectCoinWithMagnet->clipList = c.magnetSoundHasClip ? magnetClips : decltype(magnetClips){};
        if (c.magnet) GiveMagnet();
        Touch(PlaceCoin(Ahead(30.0f)));
        EXPECT_EQ(PickupSoundPlayed(), c.heard);
        player->RemoveMagnet();
        Step();
    }
}

// The save and the race count separately. With 3 saved and a cap of 1, the save stays at 3 while
// the race count goes from 0 to 1, reaches the cap and hides the other key.
TEST_F(PickupsTest, KeysJoinTheSaveUpToThreeAndTheRaceCapSendsTheOthersAway) {
    const struct {
        int savedBefore, cap, collectedBefore;
        bool byPlayer;
        int savedAfter, collectedAfter;
        bool othersHidden;
        const char* what;
    } cases[] = {
        {0, 1, 0, true, 1, 1, true, "the first key of a race with a cap of one"},
        {3, 1, 0, true, 3, 1, true, "a fourth key: the save stays at three, the race still counts it"},
        {1, 2, 0, true, 2, 1, false, "below the cap the other keys stay"},
        {1, 2, 1, true, 2, 2, true, "the key that reaches the cap"},
        {1, 1, 0, false, 1, 0, false, "an opponent takes no key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reaching the cap acts on the keys the track lists, so those of the previous case are
        // dropped first.
        track->keys.clear();
        Var::gameSaveData.keyCount = c.savedBefore;
        tuning.config.keyCollectCapOnTrack = c.cap;
        logic->keysCollected = c.collectedBefore;
        KeyPickup& taken = PlaceKey(Ahead(30.0f));
        KeyPickup& other = PlaceKey(Ahead(90.0f));
        Pawn& taker = c.byPlayer ? static_cast<Pawn&>(*player) : Spawn(6.0f);
        taken.Collect(taker);
        EXPECT_EQ(Var::gameSaveData.keyCount, c.savedAfter);
        EXPECT_EQ(logic->keysCollected, c.collectedAfter);
        EXPECT_EQ(taken.collected, c.byPlayer);
        EXPECT_EQ(other.gameObject()->activeSelf(), !c.othersHidden);
        EXPECT_TRUE(taken.gameObject()->activeSelf()) << "the key taken stays until it leaves for the counter";
        // Two steps later the player's key has left, while the one an opponent touched still lies
        // there.
        Step(2);
        EXPECT_EQ(taken.gameObject()->activeSelf(), !c.byPlayer);
    }
}

// Reaching the cap removes untaken items, except those on the piece where the last one was taken.
// With a cap of 3 and A, B, C taken, C lies on piece 1, so D stays and E goes. With A, C, B the
// last lies on piece 0, so D and E both go.
TEST_F(PickupsTest, TheRacesPowerUpShareSendsTheRestAwayExceptOnThePieceOfTheLastOne) {
    // Items A and B lie on piece 0, C and D on piece 1, E on piece 2.
    const struct {
        int cap;
        std::vector<int> taken;
        std::vector<bool> stillLying;  ///< A..E: active and not taken
        const char* what;
    } cases[] = {
        {3, {0, 2}, {false, true, false, true, true}, "two of three: nothing goes"},
        {3, {0, 2, 1}, {false, false, false, false, false}, "the third, on piece 0: D and E go"},
        {3, {0, 1, 2}, {false, false, false, true, false}, "the third, on piece 1: E goes, D beside it stays"},
        {2, {0, 2}, {false, false, false, true, false}, "a cap of two, reached on piece 1: B and E go"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        track->powerUps.clear();
        tuning.config.powerUpCollectCap = c.cap;
        logic->powerUpsCollected = 0;
        std::vector<PowerupItem*> items;
        for (int piece : {0, 0, 1, 1, 2}) items.push_back(&PlacePowerUp<PowerupItem>(piece));
        for (int index : c.taken) items[static_cast<std::size_t>(index)]->Collect(*player);
        for (std::size_t i = 0; i < items.size(); ++i) {
            // A taken item is still active while it hops, so being active is not enough to count
            // as lying there.
            EXPECT_EQ(items[i]->gameObject()->activeSelf() && !items[i]->collected, c.stillLying[i]) << "item " << i;
        }
        Step(30);  // the taken ones finish hopping
    }
}

// A racer holds one power-up at a time, so whichever is touched second must destroy the first and
// play its own sound.
TEST_F(PickupsTest, AMagnetAndARingReplaceEachOther) {
    PowerUp* ring = RingTemplate();
    const struct {
        bool magnetFirst;
        PowerUp::PowerUpType held;
        const char* heard;
    } cases[] = {
        {true, PowerUp::PowerUpType::Weapon, "collectSwords"},
        {false, PowerUp::PowerUpType::Magnet, "collectMagnet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        Magnet& magnet = PlacePowerUp<Magnet>(0);
        magnet.magnetPowerUp = MagnetTemplate();
        WeaponItem& weapon = PlacePowerUp<WeaponItem>(1);
        weapon.weaponSystem = ring;
        Touch(c.magnetFirst ? static_cast<Item&>(magnet) : static_cast<Item&>(weapon));
        // A weak reference that turns false once the first power-up is destroyed, which is checked
        // after a step.
        const korvel::Ref<PowerUp> first = player->powerUp;
        Touch(c.magnetFirst ? static_cast<Item&>(weapon) : static_cast<Item&>(magnet));
        Step();
        EXPECT_FALSE(first) << "the first power-up is destroyed";
        ASSERT_TRUE(player->powerUp);
        EXPECT_EQ(player->powerUp->type, c.held);
        EXPECT_TRUE(player->powerUpActive);
        EXPECT_EQ(player->powerUp->transform()->parent(), player->graphicsHolder.Get()) << "worn over the vehicle";
        EXPECT_EQ(PickupSoundPlayed(), c.heard);
        player->RemoveWeapon();
        player->RemoveMagnet();
        // Gives both taken items 0.6 s to finish their hop before the next case places new ones.
        Step(30);
    }
}

TEST_F(PickupsTest, AWeaponItemWithoutItsWeaponSystemSaysSoAndLeavesTheHeldPowerUp) {
    MagnetPowerUp& held = GiveMagnet();
    WeaponItem& weapon = PlacePowerUp<WeaponItem>(0);
    // The weapon system was left unset, so the touch has nothing to hand over: it logs a warning
    // and must not remove the magnet already worn.
    Touch(weapon);
    Step();
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Warning, "has no weapon system"));
    EXPECT_EQ(player->powerUp.Get(), &held);
    EXPECT_TRUE(player->powerUpActive);
    EXPECT_TRUE(weapon.collected) << "it still counts as taken";
}

TEST_F(PickupsTest, ATakenPickupHopsIntoTheRacerAndIsGoneInAThirdOfASecond) {
    PowerupItem& item = PlacePowerUp<PowerupItem>(1);  // well ahead of the racer
    const korvel::Vector3 start = item.transform()->position();
    item.Collect(*player);
    Step(8);  // about half way: near the top of the hop
    const korvel::Vector3 racer = player->transform()->position();
    const korvel::Vector3 middle = item.transform()->position();
    // The item must be at least one unit away from both ends; min and max make this hold whichever
    // of the two lies further along.
    EXPECT_GT(middle.z, std::min(start.z, racer.z) + 1.0f);
    EXPECT_LT(middle.z, std::max(start.z, racer.z) - 1.0f);
    // The fraction of the way covered gives the height a straight slide would have there. The item
    // must be above that by at least 0.8 of the hop height.
    const float along = (middle.z - start.z) / (racer.z - start.z);
    EXPECT_GT(middle.y, start.y + (racer.y - start.y) * along + 0.8f * Item::HOP_HEIGHT) << "it hops, not slides";
    EXPECT_TRUE(item.gameObject()->activeSelf());
    // Together with the first 8 this makes 18 steps, or 0.36 s, just past the third of a second.
    Step(10);
    EXPECT_FALSE(item.gameObject()->activeSelf());
}

}  // namespace
}  // namespace dashvale::testing
