/*
 * Checks how shop data is applied to inventory items, first with the game's real data and then
 * with small JSON texts against a single item. The first test loads the looks of vehicles and
 * riders through an engine and looks for rules that hold across the items. The second applies one
 * text per case and compares three results: the item's fields, the returned reward track and the
 * log. A bad field is reported and leaves the item's earlier value in place, while its neighbours
 * still take effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/vehicles/InventoryData.h"
#include "content/vehicles/PawnLooks.h"
#include "items/CurrencyInventoryItem.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "vehicles/CharSkin.h"
#include "vehicles/PawnSkin.h"

namespace dashvale::content {
namespace {

using Condition = InventoryItem::UnlockConditionType;
using Unlock = InventoryItem::UnlockType;

TEST(InventoryDataTest, TheShopDataDescribesEveryVehicleAndRiderAndItsRewardTrackIsEarnedByExperience) {
    // Set up before the looks are loaded, so complaints about the real data are caught.
    korvel::LogCapture log;
    korvel::Engine engine;
    const PawnLooks& looks = PawnLooks::For(engine);
    EXPECT_EQ(log.Count(korvel::LogLevel::Warning) + log.Count(korvel::LogLevel::Error), 0)
        << (log.entries().empty() ? "" : log.entries().front().message);
    // An empty track would let the loop below pass without checking an item.
    ASSERT_FALSE(looks.rewardItems.empty());
    for (const auto& item : looks.rewardItems) {
        EXPECT_EQ(item->unlockCondition, Condition::Ad) << item->gameObject()->name;
        EXPECT_EQ(item->unlockType, Unlock::AfterXpLevel) << item->gameObject()->name;
    }
    // Vehicles and riders have separate lists but share a base class, so both can go through one
    // loop. The pointers are borrowed and stay owned by the looks.
    std::vector<const InventoryItem*> items;
    for (const auto& vehicle : looks.vehicles) items.push_back(vehicle.get());
    for (const auto& rider : looks.riders) items.push_back(rider.get());
    for (const InventoryItem* item : items) {
        EXPECT_TRUE(item->previewImage) << item->gameObject()->name;
        // The price matters where currency unlocks the item. Free items and those unlocked by an
        // ad may leave it at zero.
        if (item->unlockCondition == Condition::Currency) {
            EXPECT_GT(item->price, 0) << item->gameObject()->name;
        }
    }
    // What every new player has must not need buying.
    for (const char* start : {"Skateboard", "Wheel", "Stickman"}) {
        for (const InventoryItem* item : items) {
            if (item->gameObject()->name == start) {
                EXPECT_EQ(item->unlockCondition, Condition::Free) << start;
            }
        }
    }
    // Both are checked before the next line reads the gem purse.
    ASSERT_TRUE(looks.coinPurse && looks.gemPurse);
    EXPECT_EQ(looks.gemPurse->currencyType, CurrencyType::Gems);
}

TEST(InventoryDataTest, DataThatDoesNotReadIsNamedAndTheItemKeepsItsOwnValues) {
    // A case holds the text to apply, what should be logged, a check on the item afterwards and
    // the expected track. The prices cover a word, a negative number, a fraction and 1e12, which
    // is too large for a 32-bit integer.
    const struct {
        const char* name;
        const char* json;
        const char* logged;  ///< part of the warning or error; empty: nothing is logged
        std::function<void(const InventoryItem&)> check;
        // The names that survive, in order. From "Ghost", "Sled" and 7 just "Sled" remains: the
        // unknown name and the number are dropped without losing the rest.
        std::vector<std::string> track;
    } cases[] = {
        {"fine", R"({"vehicles": [{"name": "Sled", "collection": "Beach", "unlock": "Ad", "unlockType": "AfterLevel",
                     "price": 7, "secret": true, "resultsPose": {"scale": 3}}], "rewardTrack": ["Sled"]})",
         "",
         [](const InventoryItem& sled) {
             EXPECT_EQ(sled.collectionType, InventoryItem::CollectionType::Beach);
             EXPECT_EQ(sled.unlockCondition, Condition::Ad);
             EXPECT_EQ(sled.unlockType, Unlock::AfterLevel);
             EXPECT_EQ(sled.price, 7);
             EXPECT_TRUE(sled.isSecret);
             // The text gives a scale and no position, so this and the next check show that a pose
             // is merged field by field instead of being replaced.
             EXPECT_FLOAT_EQ(sled.levelCompleteScreenOrientation.scale, 3.0f);
             EXPECT_FLOAT_EQ(sled.levelCompleteScreenOrientation.position.y, -115.0f) << "what the pose leaves out stays";
         },
         {"Sled"}},
        {"not JSON", R"({"vehicles": [)", "does not read as a JSON object",
         [](const InventoryItem& sled) { EXPECT_EQ(sled.price, 100); }, {}},
        {"price of the wrong type", R"({"vehicles": [{"name": "Sled", "price": "lots", "collection": "Wacky"}]})",
         "'Sled' field 'price'",
         [](const InventoryItem& sled) {
             // 100 is the price a new item of this type starts with, so finding it again means the
             // bad value was not stored, not even as zero.
             EXPECT_EQ(sled.price, 100);
             EXPECT_EQ(sled.collectionType, InventoryItem::CollectionType::Wacky) << "the other fields still read";
         },
         {}},
        {"negative price", R"({"vehicles": [{"name": "Sled", "price": -5}]})", "field 'price'",
         [](const InventoryItem& sled) { EXPECT_EQ(sled.price, 100); }, {}},
        {"fractional price", R"({"vehicles": [{"name": "Sled", "price": 2.5}]})", "field 'price'",
         [](const InventoryItem& sled) { EXPECT_EQ(sled.price, 100); }, {}},
        {"huge price", R"({"vehicles": [{"name": "Sled", "price": 1e12}]})", "field 'price'",
         [](const InventoryItem& sled) { EXPECT_EQ(sled.price, 100); }, {}},
        {"unknown unlock", R"({"riders": [{"name": "Sled", "unlock": "Maybe"}]})", "field 'unlock'",
         [](const InventoryItem& sled) { EXPECT_EQ(sled.unlockCondition, Condition::Currency); }, {}},
        {"short pose", R"({"vehicles": [{"name": "Sled", "prizePose": {"position": [1, 2]}}]})", "field 'prizePose'",
         [](const InventoryItem& sled) { EXPECT_FLOAT_EQ(sled.chestGamePrizeOrientation.scale, 75.0f); }, {}},
        {"unknown item", R"({"vehicles": [{"name": "Sled"}, {"name": "Hovercraft"}]})", "no item 'Hovercraft'",
         [](const InventoryItem&) {}, {}},
        {"item left out", R"({"vehicles": []})", "says nothing of 'Sled'", [](const InventoryItem&) {}, {}},
        {"bad reward track", R"({"vehicles": [{"name": "Sled"}], "rewardTrack": ["Ghost", "Sled", 7]})",
         "reward track names \"Ghost\"", [](const InventoryItem&) {}, {"Sled"}},
    };
    for (const auto& c : cases) {
        korvel::LogCapture log;
        // A new engine, item and log for each case, so values or messages from an earlier case
        // cannot make a later one pass.
        korvel::Engine engine;
        // The item is matched by the name of its game object. This one object serves for both
        // "vehicles" and "riders", as the unknown unlock case shows by listing it as a rider.
        auto* sled = engine.CreateTemplate("Sled")->AddComponent<CurrencyInventoryItem>();
        // Returns the reward track, while the item is changed in place through the pointer.
        const std::vector<std::string> track = ApplyInventoryData(c.json, {sled});
        SCOPED_TRACE(c.name);
        c.check(*sled);
        EXPECT_EQ(track, c.track);
        // Tests the first character, which is the terminator in an empty string. Such a case
        // expects a silent run.
        if (*c.logged) {
            // Either level will do, and a part of the message is enough, so the wording around the
            // named item or field can change.
            EXPECT_TRUE(log.Contains(korvel::LogLevel::Warning, c.logged) || log.Contains(korvel::LogLevel::Error, c.logged));
        } else {
            EXPECT_EQ(log.Count(korvel::LogLevel::Warning) + log.Count(korvel::LogLevel::Error), 0);
        }
    }
}

}  // namespace
}  // namespace dashvale::content
