/*
 * Walks the reward pop-up from setup to claim and closing, and checks what ends up in the save
 * data. A test hands the pop-up a catalogue item or the gem purse, runs long enough for the claim
 * button to appear, claims, and runs on until the pop-up has closed. A skin ends up owned and
 * equipped, a purse adds its gems. The catalogue and the purse have to be in place before the
 * screens are built.
 */
#include <algorithm>

#include "items/CurrencyInventoryItem.h"
#include "ShopTestContext.h"
#include "korvel/ui/Text.h"
#include "ui/RewardPopUp.h"

namespace dashvale::testing {
namespace {

using Condition = InventoryItem::UnlockConditionType;
using Type = InventoryItem::UnlockType;
using Collection = InventoryItem::CollectionType;

class RewardPopUpTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        AddItems({{"Stickman"},
                  {"Pirate", false, Collection::Wacky, Condition::Ad, Type::AfterXpLevel},
                  {"Skateboard", true},
                  {"Rocket", true, Collection::Special, Condition::Ad, Type::AfterXpLevel}});
        korvel::GameObject* purse = engine.CreateTemplate("GemPurse");
        // The engine owns the component, so the shared pointer gets a deleter that does nothing; a
        // normal one would delete it a second time.
        resources->templates.gemPounch =
            std::shared_ptr<CurrencyInventoryItem>(purse->AddComponent<CurrencyInventoryItem>(), [](CurrencyInventoryItem*) {});
        Build();
    }
    RewardPopUp& PopUp() { return *MenuScreen::FindMenuScreen<RewardPopUp>(); }
    const InventoryItem& Item(const char* name) {
        for (const auto& skin : resources->allCharSkins) {
            if (skin->gameObject()->name == name) return *skin;
        }
        for (const auto& skin : resources->allSkins) {
            if (skin->gameObject()->name == name) return *skin;
        }
        ADD_FAILURE() << "no catalogue item " << name;
        // Something must be returned by reference, so a missing name fails the test and continues
        // with the first rider. The rider list must not be empty.
        return *resources->allCharSkins.front();
    }
    static long Count(const std::vector<std::string>& names, const std::string& name) {
        return std::count(names.begin(), names.end(), name);
    }
};

TEST_F(RewardPopUpTest, TheRewardCanBeClaimedOnlyOnceTheClaimButtonShows) {
    PopUp().Setup(Item("Pirate"));
    Run(0.3);
    EXPECT_FALSE(Shown(PopUp().claimButton));
    // Claimed after 0.3 s, before the button shows. The request is dropped, not queued: 3.5 s
    // later the pop-up is still open and the old skin is still equipped.
    PopUp().ClaimReward();
    Run(3.5);
    EXPECT_TRUE(PopUp().open) << "a claim in the first moments is not taken";
    EXPECT_EQ(Var::gameSaveData.currentCharSkinName, "Stickman");
    EXPECT_TRUE(Shown(PopUp().claimButton));
    PopUp().ClaimReward();
    Run(3.5);
    EXPECT_FALSE(PopUp().open);
    EXPECT_EQ(Var::gameSaveData.currentCharSkinName, "Pirate");
}

TEST_F(RewardPopUpTest, AClaimedSkinIsOwnedOnceEquippedAndNoLongerPending) {
    const struct {
        const char* item;
        bool pending;
        bool owned;
        bool vehicle;
    } cases[] = {
        {"Pirate", true, false, false},
        {"Pirate", false, true, false},
        {"Rocket", true, false, true},
        {"Rocket", false, true, true},
    };
    for (const auto& c : cases) {
        Var::GameSaveData& save = Var::gameSaveData;
        // Resets the global save through the reference, so no case inherits ownership or pending
        // entries from the one before.
        save = Var::GameSaveData();
        if (c.pending) save.unlockedAdSkins = {c.item};
        if (c.owned) (c.vehicle ? save.unlockedVehicles : save.unlockedCharSkins).push_back(c.item);
        PopUp().Setup(Item(c.item));
        EXPECT_EQ(PopUp().rewardObjectAnimation, c.vehicle) << c.item << ": a vehicle turns on its pedestal";
        Run(1.0);
        PopUp().ClaimReward();
        Run(3.5);
        const std::string what = std::string(c.item) + (c.pending ? " pending" : "") + (c.owned ? " owned" : "");
        EXPECT_FALSE(PopUp().open) << what;
        EXPECT_EQ(Count(save.unlockedAdSkins, c.item), 0) << what;
        // A count of exactly 1 covers both starts: a pending item is added, and one already owned
        // is not added again.
        EXPECT_EQ(Count(c.vehicle ? save.unlockedVehicles : save.unlockedCharSkins, c.item), 1) << what;
        EXPECT_EQ(c.vehicle ? save.currentSkinName : save.currentCharSkinName, c.item) << what;
        EXPECT_EQ(ReadJson(GameFile())[c.vehicle ? "currentSkinName" : "currentCharSkinName"], c.item)
            << what << ": closing saves";
    }
}

TEST_F(RewardPopUpTest, ThePurseShowsItsAmountAndPaysItInGems) {
    // Set before Setup, so the amount shown and the amount paid can both come from this value.
    tuning.config.menuAttentionButtonGemCount = 100;
    PopUp().Setup(*resources->templates.gemPounch);
    EXPECT_EQ(PopUp().rewardType, RewardPopUp::RewardType::Currency);
    EXPECT_TRUE(Shown(PopUp().currencyTextHolder));
    EXPECT_EQ(PopUp().currencyText->text, "+100");
    Run(1.0);
    PopUp().ClaimReward();
    Run(4.0);
    EXPECT_FALSE(PopUp().open);
    EXPECT_DOUBLE_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Gems), 100.0);
    // Currency changes the balance alone; the equipped rider stays as it was.
    EXPECT_EQ(Var::gameSaveData.currentCharSkinName, "Stickman");
}

}  // namespace
}  // namespace dashvale::testing
