/*
 * Drives single shop cells over a small catalogue of the test's own and checks what they show,
 * sell, equip and unlock. Items are added before the interface is built, because the grids are
 * generated from the catalogue at that moment. The table of states then edits the global save and
 * refreshes one cell directly; the other tests open the shop and tap through the scripted input.
 * Outcomes are read from the cell's graphics and the save in memory, and for buying and equipping
 * also from the saved file.
 */
#include "ShopTestContext.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Text.h"
#include "shop/PriceUI.h"

namespace dashvale::testing {
namespace {

using Collection = InventoryItem::CollectionType;
using Condition = InventoryItem::UnlockConditionType;
using Type = InventoryItem::UnlockType;
using Graphics = ShopItem::GraphicsType;

class ShopItemTest : public ShopTest {
protected:
    // Looks at the first price entry alone, so the cell must have at least one: `front()` on an
    // empty list is undefined.
    static const korvel::Text& PriceText(const ShopItem& cell) { return *cell.prices.front()->price; }
};

// Ownership is tested first by the table (Robot, equipped or not), then each way of getting an
// item that is not owned: gems, level, experience, free.
TEST_F(ShopItemTest, ACellShowsTheStateOfItsItemAndHowItIsObtained) {
    AddItems({{"Stickman"},
              {"Robot", false, Collection::Classic, Condition::Currency, Type::AlwaysUnlocked, CurrencyType::Coins, 500},
              {"Crystal", false, Collection::Classic, Condition::Currency, Type::AlwaysUnlocked, CurrencyType::Gems, 20},
              {"Diver", false, Collection::Beach, Condition::Ad, Type::AfterLevel, CurrencyType::Coins, 8},
              {"Pirate", false, Collection::Wacky, Condition::Ad, Type::AfterXpLevel},
              {"Astronaut", false, Collection::Special, Condition::Ad, Type::AfterXpLevel},
              {"Gift", false, Collection::Special, Condition::Free},
              {"Legend", false, Collection::Special, Condition::Ad, Type::AlwaysUnlocked, CurrencyType::Coins, 100}});
    // The order matters. Pirate is first on the track and so collects the experience, while
    // Astronaut shows a plain "Lock" until Pirate has been earned.
    AddRewardTrack({"Pirate", "Astronaut"});
    Var::gameSaveData.unlockedCharSkins = {"Stickman", "Robot"};
    Build();
    // In each row exactly one of the five flags from `buy` to `play` is true. The level limit is
    // inclusive: Diver needs 8, so level 7 gives "Lock Level 8" with progress, and level 8 gives
    // the advertisement button with "FREE". With 37 experience Pirate reads "37%"; once Pirate is
    // pending, the same 37 counts for Astronaut.
    const struct {
        const char* item;
        int level;
        int experience;
        bool pending;  ///< earned through experience, waiting in unlockedAdSkins
        const char* equipped;
        Graphics graphics;
        bool buy, ad, progress, equip, play;
        const char* price;  ///< the label while it is for sale
    } cases[] = {
        {"Robot", 0, 0, false, "Robot", Graphics::Equipped, false, false, false, false, true, nullptr},
        {"Robot", 0, 0, false, "Stickman", Graphics::Unequipped, false, false, false, true, false, nullptr},
        {"Crystal", 0, 0, false, "Stickman", Graphics::Buyable, true, false, false, false, false, "20Gems"},
        {"Diver", 7, 0, false, "Stickman", Graphics::Buyable, false, false, true, false, false, "Lock Level 8"},
        {"Diver", 8, 0, false, "Stickman", Graphics::Buyable, false, true, false, false, false, "FREE"},
        {"Pirate", 0, 37, false, "Stickman", Graphics::Buyable, false, false, true, false, false, "37%"},
        {"Astronaut", 0, 37, false, "Stickman", Graphics::Buyable, false, false, true, false, false, "Lock"},
        {"Pirate", 0, 37, true, "Stickman", Graphics::Buyable, false, true, false, false, false, "FREE"},
        {"Astronaut", 0, 37, true, "Stickman", Graphics::Buyable, false, false, true, false, false, "37%"},
        {"Gift", 0, 0, false, "Stickman", Graphics::Buyable, false, false, true, false, false, "FREE"},
        {"Legend", 20, 0, false, "Stickman", Graphics::Buyable, false, false, true, false, false, "Lock Level 100"},
    };
    for (const auto& c : cases) {
        // The save is global and outlives a row, so each field a row depends on is written again
        // here. The owned skins stay as set before the build.
        Var::GameSaveData& save = Var::gameSaveData;
        save.levelPack.overallLevel = c.level;
        save.experience = c.experience;
        save.unlockedAdSkins = c.pending ? std::vector<std::string>{"Pirate"} : std::vector<std::string>{};
        save.currentCharSkinName = c.equipped;
        ShopItem& cell = *Cell(c.item);
        // The save was changed behind the cell's back, so the cell has to read it again before its
        // graphics mean anything.
        cell.Refresh();
        const std::string what = std::string(c.item) + " at level " + std::to_string(c.level) +
                                 (c.pending ? " with Pirate pending" : "");
        EXPECT_EQ(cell.currentGraphicsType, c.graphics) << what;
        EXPECT_EQ(Shown(cell.buyButton.Get()), c.buy) << what;
        EXPECT_EQ(Shown(cell.unlockForAdButton.Get()), c.ad) << what;
        EXPECT_EQ(Shown(cell.progressGraphics), c.progress) << what;
        EXPECT_EQ(Shown(cell.equipButton.Get()), c.equip) << what;
        EXPECT_EQ(Shown(cell.playButton.Get()), c.play) << what;
        EXPECT_EQ(Shown(cell.priceGraphics), c.price != nullptr) << what;
        EXPECT_EQ(Shown(cell.equippedGraphics), c.graphics == Graphics::Equipped) << what;
        // Owned items have no label. The guard also keeps a null pointer out of the string
        // comparison.
        if (c.price) {
            EXPECT_EQ(PriceText(cell).text, c.price) << what;
        }
    }
}

// The purchase goes through the real button, so payment, ownership, equipping, saving and the
// refresh of the neighbouring cells are tested as one action.
TEST_F(ShopItemTest, BuyingWithExactlyTheBalanceLeavesNothingOwnsEquipsSavesAndRefreshesTheTab) {
    AddItems({{"Stickman"},
              {"Robot", false, Collection::Classic, Condition::Currency, Type::AlwaysUnlocked, CurrencyType::Coins, 500},
              {"Crystal", false, Collection::Classic, Condition::Currency, Type::AlwaysUnlocked, CurrencyType::Gems, 20}});
    // Each item is tried with exactly its price and with one less. Robot costs 500: a balance of
    // 500 ends at 0, while 499 is refused and stays 499.
    const struct {
        const char* item;
        CurrencyType currency;
        double balance;
        bool bought;
        const char* refusal;
    } cases[] = {
        {"Robot", CurrencyType::Coins, 500.0, true, nullptr},
        {"Robot", CurrencyType::Coins, 499.0, false, "NOT ENOUGH Coins"},
        {"Crystal", CurrencyType::Gems, 20.0, true, nullptr},
        {"Crystal", CurrencyType::Gems, 19.0, false, "NOT ENOUGH Gems"},
    };
    Build();
    OpenShop();
    for (const auto& c : cases) {
        Var::GameSaveData& save = Var::gameSaveData;
        // Undoes what the previous row bought and equipped. Without this, Robot would already be
        // owned in the second row and there would be nothing to refuse.
        save.unlockedCharSkins = {"Stickman"};
        save.currentCharSkinName = "Stickman";
        // Replaces the whole list, so the row's currency is the one balance the player holds.
        save.currency = {Var::Currency(c.currency, c.balance)};
        // The cells still show the previous row's outcome until the tab reads the reset save.
        Tab(ShopCategory::CharSkin).RefreshItems();
        ShopItem& cell = *Cell(c.item);
        // The cell is selected before its button is pressed, and the short run gives the selection
        // a few frames to take effect.
        cell.ToggleSelected(true, false);
        Run(0.1);
        Click(*cell.buyButton);
        const std::string what = std::string(c.item) + " with " + std::to_string(c.balance);
        EXPECT_DOUBLE_EQ(save.GetCurrency(c.currency), c.bought ? 0.0 : c.balance) << what;
        EXPECT_EQ(cell.IsItemUnlocked(), c.bought) << what;
        EXPECT_EQ(save.currentCharSkinName, c.bought ? c.item : "Stickman") << what;
        // Stickman's cell was not touched by the click, so its change from equipped to unequipped
        // shows that the purchase refreshed more than the bought cell.
        EXPECT_EQ(Cell("Stickman")->currentGraphicsType, c.bought ? Graphics::Unequipped : Graphics::Equipped)
            << what << ": the whole tab shows the new state";
        const nlohmann::ordered_json file = ReadJson(GameFile());
        // The file is checked after a purchase only. The reset at the top of the loop changes
        // memory, so after a refusal the file may still hold an earlier row's purchase.
        if (c.bought) {
            EXPECT_EQ(file["currentCharSkinName"], c.item) << what;
            EXPECT_NE(std::find(file["unlockedCharSkins"].begin(), file["unlockedCharSkins"].end(), c.item),
                      file["unlockedCharSkins"].end()) << what;
        }
        if (c.refusal) {
            EXPECT_EQ(cell.notEnoughCoinsText->text, c.refusal) << what;
        }
        // Rows one and two use the same cell, as do three and four. Deselecting makes the next
        // selection a real change again.
        cell.ToggleSelected(false, false);
    }
}

TEST_F(ShopItemTest, TheEquipButtonOfAnOwnedItemEquipsItAndRefreshesTheTab) {
    // The test does not set `currentSkinName`. Its last check relies on the save already naming
    // Skateboard, and on equipping a character leaving the vehicle field alone.
    AddItems({{"Stickman"}, {"Robot"}, {"Kart", true}, {"Skateboard", true}});
    Var::gameSaveData.unlockedCharSkins = {"Stickman", "Robot"};
    Build();
    OpenShop();
    ShopItem& robot = *Cell("Robot");
    robot.ToggleSelected(true, false);
    Run(0.1);
    // Stops here if the button is hidden, because `Click` taps a point on the screen and would hit
    // whatever else lies there.
    ASSERT_TRUE(Shown(robot.equipButton.Get()));
    Click(*robot.equipButton);
    EXPECT_EQ(Var::gameSaveData.currentCharSkinName, "Robot");
    EXPECT_EQ(robot.currentGraphicsType, Graphics::Equipped);
    EXPECT_TRUE(Shown(robot.playButton.Get()));
    EXPECT_EQ(Cell("Stickman")->currentGraphicsType, Graphics::Unequipped);
    EXPECT_EQ(ReadJson(GameFile())["currentCharSkinName"], "Robot");
    EXPECT_EQ(Var::gameSaveData.currentSkinName, "Skateboard") << "the vehicle stays as it was";
}

TEST_F(ShopItemTest, AnItemAvailableForAnAdvertisementIsUnlockedByIt) {
    AddItems({{"Stickman"}, {"Diver", false, Collection::Classic, Condition::Ad, Type::AfterLevel, CurrencyType::Coins, 8}});
    // Level 8 just meets Diver's limit of 8, so the cell offers the advertisement instead of
    // progress.
    Var::gameSaveData.levelPack.overallLevel = 8;
    Build();
    OpenShop();
    ShopItem& diver = *Cell("Diver");
    diver.ToggleSelected(true, false);
    Run(0.1);
    Click(*diver.unlockForAdButton);  // without the SDK every advertisement is watched at once
    EXPECT_TRUE(diver.IsItemUnlocked());
    EXPECT_EQ(Var::gameSaveData.currentCharSkinName, "Diver");
    EXPECT_EQ(diver.currentGraphicsType, Graphics::Equipped);
}

// The taps go to the cells themselves, not to a button inside them, so this covers the toggle and
// the single selection shared by the shop.
TEST_F(ShopItemTest, SelectingAnotherItemDeselectsTheFirstAndTappingAgainDeselects) {
    AddItems({{"Stickman"}, {"Robot"}, {"Ninja"}});
    Build();
    OpenShop();
    ShopItem& robot = *Cell("Robot");
    ShopItem& ninja = *Cell("Ninja");
    Click(robot);
    EXPECT_TRUE(robot.selected);
    EXPECT_TRUE(Shown(robot.selectedGraphics));
    EXPECT_FALSE(Shown(robot.normalGraphics));
    Click(ninja);
    EXPECT_FALSE(robot.selected);
    EXPECT_TRUE(Shown(robot.normalGraphics));
    EXPECT_TRUE(ninja.selected);
    // The shop remembers the selected cell by pointer, and the second tap on the same cell must
    // clear it to null.
    EXPECT_EQ(Shop().lastSelectedShopItem, &ninja);
    Click(ninja);
    EXPECT_FALSE(ninja.selected);
    EXPECT_EQ(Shop().lastSelectedShopItem, nullptr);
}

// Relies on the save having Stickman owned and equipped from the start; otherwise the play button
// would not show and the assertion would end the test.
TEST_F(ShopItemTest, ThePlayButtonOfTheEquippedItemLeavesForTheMainMenu) {
    AddItems({{"Stickman"}});
    Build();
    OpenShop();
    ShopItem& stickman = *Cell("Stickman");
    Click(stickman);
    ASSERT_TRUE(Shown(stickman.playButton.Get()));
    Click(*stickman.playButton);
    // Gives the change of screens time to finish before the state is read.
    Run(0.5);
    EXPECT_EQ(logic().CurrentGameState(), GameLogic::GameState::MainMenu);
    EXPECT_FALSE(Shop().open);
    EXPECT_FALSE(stickman.selected) << "closing the shop deselects";
}

}  // namespace
}  // namespace dashvale::testing
