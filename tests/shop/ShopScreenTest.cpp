/*
 * Tests the shop as a whole screen: the free offer that alternates between currencies, the tabs
 * with their buttons, and the way in and out. A test builds the interface, enters through the game
 * state as the main menu does, and then taps or calls the screen. The offer's currency and its
 * show count are statics of the shop screen, so they carry over from one opening to the next
 * inside a test, and the fixture resets them between tests.
 */
#include "ShopTestContext.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/ScrollRect.h"
#include "korvel/ui/Text.h"
#include "shop/GemOfferShopElement.h"
#include "ui/WatchAdButton.h"
#include "shop/ShopTabButton.h"
#include "ui/CurrencyUI.h"

namespace dashvale::testing {
namespace {

using State = GameLogic::GameState;

class ShopScreenTest : public ShopTest {
protected:
    // The base must run first, since it creates the `resources` that `AddItems` fills. Two
    // characters and two vehicles give both tabs a first cell to examine. `Build` is left to each
    // test, so that tuning and save can be set before it.
    void SetUp() override {
        ShopTest::SetUp();
        AddItems({{"Stickman"}, {"Robot"}, {"Skateboard", true}, {"Kart", true}});
    }
    // Closes the shop and lets the change finish, so that the next `OpenShop` counts as a new
    // opening.
    void LeaveShop() {
        Shop().Back(false);
        Run(0.5);
    }
    ShopTabButton& TabButton(ShopCategory category) {
        for (const korvel::Ref<ShopTabButton>& button : Shop().shopTabButtons) {
            if (button->category == category) return *button;
        }
        // Records a failure but still returns a valid reference, so the test can go on; the list
        // must not be empty.
        ADD_FAILURE() << "no tab button for category " << static_cast<int>(category);
        return *Shop().shopTabButtons.front();
    }
    /// The face of the tab button a player can press now.
    korvel::Button& Face(ShopCategory category) {
        ShopTabButton& button = TabButton(category);
        // The current tab's button shows its active content and the others their inactive one. A
        // switch swaps them, so ask for the face again before each press instead of keeping it.
        korvel::GameObject* face = Shown(button.activeContent) ? button.activeContent.Get() : button.inactiveContent.Get();
        return *face->GetComponent<korvel::Button>();
    }
};

TEST_F(ShopScreenTest, TheFreeOfferIsGemsForThreeOpeningsThenCoinsForThree) {
    tuning.config.shopGemOfferValue = 100;
    tuning.config.shopCoinOfferValue = 100;
    Var::gameSaveData.flipRewardUpgradeLevel = 3;  // the coin offer grows with the coin bonus: 1.2 x 100
    Build();
    const struct {
        CurrencyType currency;
        const char* title;
        const char* value;
    } openings[] = {
        {CurrencyType::Gems, "免费", "+100 gem"},         {CurrencyType::Gems, "免费", "+100 gem"},
        {CurrencyType::Gems, "免费", "+100 gem"},         {CurrencyType::Coins, "FREE COINS", "+120 coin"},
        {CurrencyType::Coins, "FREE COINS", "+120 coin"}, {CurrencyType::Coins, "FREE COINS", "+120 coin"},
        {CurrencyType::Gems, "免费", "+100 gem"},
    };
    // Guards the `front()` below and makes sure there is a single offer to follow.
    ASSERT_EQ(Shop().gemOffers.size(), 1u);
    // One offer object serves all seven openings; its currency and texts are read afresh after
    // each. Openings 1 to 3 give gems, 4 to 6 coins, and 7 starts the cycle again with gems.
    const GemOfferShopElement& offer = *Shop().gemOffers.front();
    int opening = 0;
    for (const auto& expected : openings) {
        ++opening;
        OpenShop();
        EXPECT_EQ(offer.OfferCurrency(), expected.currency) << "opening " << opening;
        EXPECT_EQ(offer.currencyTitleText->text, expected.title) << "opening " << opening;
        EXPECT_EQ(offer.currencyValueText->text, expected.value) << "opening " << opening;
        LeaveShop();
    }
}

TEST_F(ShopScreenTest, TheOfferPaysItsCurrencyForAWatchedAdvertisement) {
    Build();
    OpenShop();  // the first opening offers gems
    GemOfferShopElement& offer = *Shop().gemOffers.front();
    // The tap lands on a screen position, so the offer is scrolled to a known place first and
    // given a few frames to settle.
    Shop().currentTab->scrollRect->SetVerticalNormalizedPosition(1.0f);
    Run(0.1);
    Click(*offer.watchAdButton);
    Run(1.0);
    EXPECT_DOUBLE_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Gems), 100.0);
    // Gems are expected as the second entry of the saved list, so this check depends on the order
    // in which currencies are written.
    EXPECT_DOUBLE_EQ(ReadJson(GameFile())["currency"][1]["amount"].get<double>(), 100.0);
}

TEST_F(ShopScreenTest, TheShopOpensOnTheCharacterSkinsWithTheGemsShownAndItsBackButtonReturnsToTheMenu) {
    Build();
    // Hidden on purpose, so that finding the gems active afterwards proves that opening the shop
    // showed them.
    gameUI->currency->HideGems();
    OpenShop();
    EXPECT_TRUE(Shop().open);
    EXPECT_EQ(Shop().currentTab->categoryType, ShopCategory::CharSkin);
    EXPECT_TRUE(Shown(Shop().currentTab.Get()));
    EXPECT_FALSE(Shown(&Tab(ShopCategory::Vehicle)));
    EXPECT_TRUE(gameUI->currency->GemsActive());
    EXPECT_FALSE(Shown(gameUI->hud.Get())) << "no race display over the shop";
    // Leaving from the vehicle tab gives the last check its point: a shop that merely kept its tab
    // would reopen on vehicles.
    Click(Face(ShopCategory::Vehicle));
    Run(0.5);
    ASSERT_EQ(Shop().currentTab->categoryType, ShopCategory::Vehicle);
    // The back button is found by its object's name among all buttons below the shop, so renaming
    // that object breaks the steps after it.
    for (korvel::Button* button : Shop().GetComponentsInChildren<korvel::Button>()) {
        if (button->gameObject()->name == "Back") Click(*button);
    }
    Run(0.5);
    EXPECT_EQ(logic().CurrentGameState(), State::MainMenu);
    EXPECT_FALSE(Shop().open);
    EXPECT_TRUE(Shown(gameUI->hud.Get()));
    OpenShop();
    EXPECT_EQ(Shop().currentTab->categoryType, ShopCategory::CharSkin) << "every opening starts on the character skins";
}

TEST_F(ShopScreenTest, TabButtonsSwitchTabsExceptTheCurrentOneAndALockedOnePopsItsBadge) {
    Build();
    OpenShop();
    // Rows build on each other, since each starts on the tab the previous one left open. The
    // character cell sent away in the first two rows stays away, and comes back in the last row
    // when its tab is opened again.
    const struct {
        ShopCategory pressed;
        ShopCategory shownAfter;
        bool cellsAppearAgain;
    } presses[] = {
        {ShopCategory::CharSkin, ShopCategory::CharSkin, false},  // the current tab: nothing happens
        {ShopCategory::Emote, ShopCategory::CharSkin, false},     // locked: only its badge pops
        {ShopCategory::Vehicle, ShopCategory::Vehicle, true},
        {ShopCategory::CharSkin, ShopCategory::CharSkin, true},
    };
    for (const auto& press : presses) {
        ShopTab& before = *Shop().currentTab;
        // Sends a cell away first, so that its return can tell a tab that opened anew from one
        // that was left alone.
        before.generatedItems.front()->Disappear();
        Run(0.5);
        Click(Face(press.pressed));
        ShopTab& after = *Shop().currentTab;
        EXPECT_EQ(after.categoryType, press.shownAfter) << "pressing " << static_cast<int>(press.pressed);
        // A tab that opens lets its cells appear anew, so a cell that went away comes back; one left alone does not.
        Run(1.0);
        const ShopItem& cell = *after.generatedItems.front();
        const korvel::CanvasGroup* group = cell.GetComponent<korvel::CanvasGroup>();
        // A cell without a canvas group counts as not visible, and the margin below 1 allows for a
        // fade that ends slightly short.
        EXPECT_EQ(group && group->alpha > 0.99f, press.cellsAppearAgain) << "pressing " << static_cast<int>(press.pressed);
        for (const korvel::Ref<ShopTabButton>& button : Shop().shopTabButtons) {
            EXPECT_EQ(Shown(button->activeContent), button->category == after.categoryType);
            EXPECT_EQ(Shown(button->inactiveContent), button->category != after.categoryType);
        }
    }
    ShopTabButton& emotes = TabButton(ShopCategory::Emote);
    EXPECT_TRUE(emotes.locked);
    // Emote was pressed in the second row and two more presses have run since, so the animator
    // must still report "Pop" about four seconds later.
    EXPECT_TRUE(emotes.comingSoonAnimator->IsInState("Pop")) << "pressed, the badge pops";
    EXPECT_TRUE(Shown(emotes.comingSoonAnimator.Get())) << "a locked tab wears its coming-soon badge";
    EXPECT_FALSE(Shown(TabButton(ShopCategory::Vehicle).comingSoonAnimator.Get()));
}

}  // namespace
}  // namespace dashvale::testing
