/*
 * Checks three things about catalogue items: when an advertisement unlock counts as available,
 * which reward comes next on a track, and how an item's parts are prepared for display in the UI.
 * The first two depend on the static `Var::gameSaveData`, which the tests fill per case and which
 * holds rewards, vehicles and riders as lists of names. An item is matched to those lists by the
 * name of its game object, so the name given to `Item` decides the outcome. The third works on
 * real renderers and materials and needs no save data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "items/CurrencyInventoryItem.h"
#include "items/RewardTrack.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/render/Material.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "save/Var.h"

namespace dashvale::testing {
namespace {

using Condition = InventoryItem::UnlockConditionType;
using Unlock = InventoryItem::UnlockType;

class InventoryItemTest : public ::testing::Test {
protected:
    // The save data is static, so it is reset on both sides of a test: levels or names left behind
    // would unlock items elsewhere.
    void SetUp() override { Var::gameSaveData = Var::GameSaveData(); }
    void TearDown() override { Var::gameSaveData = Var::GameSaveData(); }

    InventoryItem* Item(const std::string& name) {
        auto* item = engine.CreateTemplate(name)->AddComponent<CurrencyInventoryItem>();
        // The component belongs to its game object in the engine. The empty deleter lets it stand
        // in a list of shared pointers without being deleted a second time.
        owned.push_back(std::shared_ptr<InventoryItem>(item, [](InventoryItem*) {}));
        return item;
    }
    // Hangs a renderer under the item as a child object, where `SetupForUI` finds it. Passing the
    // same material twice gives two parts that share it.
    korvel::MeshRenderer* Part(InventoryItem& item, const char* name, korvel::MaterialPtr material) {
        auto* renderer = engine.CreateGameObject(name, item.transform())->AddComponent<korvel::MeshRenderer>();
        renderer->sharedMesh = korvel::MeshKit::Box(korvel::Vector3(1.0f));
        renderer->sharedMaterial = std::move(material);
        return renderer;
    }

    korvel::Engine engine;
    std::vector<std::shared_ptr<InventoryItem>> owned;  ///< the catalogue list the items stand in
};

TEST_F(InventoryItemTest, AnAdvertisementUnlockIsAvailableByLevelOrOnceEarned) {
    const struct {
        const char* name;
        Condition condition;
        Unlock unlock;
        // For AfterLevel this is the overall level to reach: with 5, level 4 is still locked while
        // 5 and 6 are unlocked. For AfterXpLevel it does not decide: the earned row passes with
        // price 100 at level 0.
        int price;
        int overallLevel;
        bool earned;  ///< the name is among the rewards earned through experience
        // Puts the name among the owned vehicles instead, which must not count as earned.
        bool ownedVehicle;
        bool unlocked;
    } cases[] = {
        {"level 5, at 4", Condition::Ad, Unlock::AfterLevel, 5, 4, false, false, false},
        {"level 5, at 5", Condition::Ad, Unlock::AfterLevel, 5, 5, false, false, true},
        {"level 5, at 6", Condition::Ad, Unlock::AfterLevel, 5, 6, false, false, true},
        {"experience, not earned", Condition::Ad, Unlock::AfterXpLevel, 100, 50, false, false, false},
        {"experience, only owned", Condition::Ad, Unlock::AfterXpLevel, 100, 50, false, true, false},
        {"experience, earned", Condition::Ad, Unlock::AfterXpLevel, 100, 0, true, false, true},
        {"granted only", Condition::Ad, Unlock::AlwaysUnlocked, 0, 50, true, false, false},
        {"bought", Condition::Currency, Unlock::AfterLevel, 0, 50, true, false, false},
        {"free", Condition::Free, Unlock::AfterXpLevel, 0, 50, true, false, false},
    };
    for (const auto& c : cases) {
        InventoryItem* item = Item("Robot");
        item->unlockCondition = c.condition;
        item->unlockType = c.unlock;
        item->price = c.price;
        Var::gameSaveData.levelPack.overallLevel = c.overallLevel;
        // "Bear" is in the list either way, so an unearned case shows that the item's own name is
        // looked up, not merely that the list has entries.
        Var::gameSaveData.unlockedAdSkins = c.earned ? std::vector<std::string>{"Bear", "Robot"} : std::vector<std::string>{"Bear"};
        Var::gameSaveData.unlockedVehicles = c.ownedVehicle ? std::vector<std::string>{"Robot"} : std::vector<std::string>{};
        EXPECT_EQ(item->IsUnlocked(), c.unlocked) << c.name;
    }
}

TEST_F(InventoryItemTest, TheNextRewardIsTheFirstNeitherOwnedNorEarnedThenTheGemPurse) {
    Item("Bathtub");
    Item("Pirate");
    Item("Rocket Board");
    const InventoryItem* purse = Item("GemPurse");
    // Takes the first three items only. The purse is fourth in `owned` and must stay off the
    // track, as it is the fallback passed separately.
    const std::vector<std::shared_ptr<InventoryItem>> track(owned.begin(), owned.begin() + 3);
    const struct {
        std::vector<std::string> earned, vehicles, riders;
        const char* next;
    } cases[] = {
        {{}, {}, {}, "Bathtub"},
        {{}, {"Bathtub"}, {}, "Pirate"},
        {{"Bathtub"}, {}, {"Pirate"}, "Rocket Board"},
        {{"Pirate"}, {}, {}, "Bathtub"},
        {{"Bathtub", "Rocket Board"}, {}, {"Pirate"}, "GemPurse"},
    };
    // A name in any of the three lists passes an item over, and track order decides among the
    // rest. With Bathtub earned and Pirate a rider, Rocket Board is next; with only Pirate earned,
    // the answer goes back to Bathtub.
    for (const auto& c : cases) {
        Var::gameSaveData.unlockedAdSkins = c.earned;
        Var::gameSaveData.unlockedVehicles = c.vehicles;
        Var::gameSaveData.unlockedCharSkins = c.riders;
        const InventoryItem* next = RewardTrack::NextReward(track, purse);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->gameObject()->name, c.next);
    }
    // Relies on the save data of the last case, in which all three track items are taken, so only
    // the missing purse is left to return.
    EXPECT_EQ(RewardTrack::NextReward(track, nullptr), nullptr) << "no purse in the catalogue: no reward";
}

TEST_F(InventoryItemTest, PreparedForTheUiTheShadowGoesOffAndEveryOtherPartGetsItsOwnMaterialOnce) {
    InventoryItem* item = Item("Kart");
    const korvel::MaterialPtr paint = korvel::Material::CreateLit(korvel::Color::white(), "Paint");
    const korvel::MaterialPtr shade = korvel::Material::CreateLit(korvel::Color::black(), "Shade");
    Part(*item, "Body", paint);
    Part(*item, "Trim", paint);
    korvel::MeshRenderer* shadow = Part(*item, "Shadow", shade);
    shadow->gameObject()->tag = "Shadow";
    // The second pass must change nothing: still three renderers and two copies, not six and four.
    for (int pass = 0; pass < 2; ++pass) item->SetupForUI(4900);
    // The shadow is counted among the renderers although it is switched off and keeps its shared
    // material.
    EXPECT_EQ(item->renderers.size(), 3u);
    EXPECT_FALSE(shadow->gameObject()->activeSelf());
    EXPECT_EQ(shadow->sharedMaterial, shade);
    EXPECT_EQ(shade->renderQueue, korvel::Material::GEOMETRY_QUEUE);
    EXPECT_EQ(paint->renderQueue, korvel::Material::GEOMETRY_QUEUE) << "the racers' shared paint keeps its queue";
    // Copies are made per part, not per material: Body and Trim share one paint and still get one
    // each.
    ASSERT_EQ(item->meshMaterials.size(), 2u) << "each part's own copy, once however often it is prepared";
    // Visibility is written to the copies, so fading this item leaves others that use the same
    // paint as they were.
    item->SetVisibility(0.3f);
    for (const korvel::MaterialPtr& material : item->meshMaterials) {
        EXPECT_NE(material, paint);
        EXPECT_EQ(material->renderQueue, 4900);
        EXPECT_FLOAT_EQ(material->GetFloat(InventoryItem::VISIBILITY_FLOAT), 0.3f);
    }
}

}  // namespace
}  // namespace dashvale::testing
