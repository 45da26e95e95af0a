/*
 * Follows the main menu's attention button, which offers one item at a time for coins or for an
 * advertisement. The item on offer is static and survives leaving the menu, so tests either count
 * menu openings or reset it to force a new choice. Level, coins, advertisement availability and a
 * competing upgrade offer decide what appears, and they must be set before the menu opens. `Build`
 * already performs the first opening. Where an advertisement must be unavailable or left
 * unwatched, a simulated provider takes the place of the default behaviour.
 */
#include <memory>
#include <optional>

#include "items/CurrencyInventoryItem.h"
#include "ShopTestContext.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Text.h"
#include "platform/NorvanSdk.h"
#include "platform/SimulatedAdProvider.h"
#include "shop/MainMenuShopEntries.h"
#include "ui/MainMenu.h"
#include "ui/RewardPopUp.h"

namespace dashvale::testing {
namespace {

using Collection = InventoryItem::CollectionType;
using Condition = InventoryItem::UnlockConditionType;
using Type = InventoryItem::UnlockType;
using State = GameLogic::GameState;

class SkinAttentionTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // A chance of 1 takes the luck out of whether the button appears.
        tuning.config.menuAttentionButtonShowChance = 1.0f;
        // No upgrade offered for an advertisement unless a case asks for one: it would keep the skin offer away.
        tuning.config.adUpgradeHaveCoins = 0.0f;
        tuning.config.adUpgradeNoCoins = 0.0f;
        AddItems({{"Stickman"},
                  {"Robot", false, Collection::Classic, Condition::Currency, Type::AlwaysUnlocked, CurrencyType::Coins, 500},
                  {"Diver", false, Collection::Beach, Condition::Ad, Type::AfterLevel, CurrencyType::Coins, 8},
                  {"Skateboard", true}});
        korvel::GameObject* purse = engine.CreateTemplate("GemPurse");
        // The engine created the purse object and keeps it, so the shared pointer gets a deleter
        // that does nothing; a real one would free it twice.
        resources->templates.gemPounch =
            std::shared_ptr<CurrencyInventoryItem>(purse->AddComponent<CurrencyInventoryItem>(), [](CurrencyInventoryItem*) {});
        // Level 3 is enough for the offer to appear but below Diver's 8, so Diver is on offer only
        // in tests that raise the level.
        Var::gameSaveData.levelPack.overallLevel = 3;
        Var::gameSaveData.levelPack.tutorialLevel = 3;
    }
    /// An SDK whose advertisements can be made unavailable (one already showing) or left unwatched.
    void UseSimulatedAds() {
        // Order matters: the SDK brings its own configuration, so the test's tuning has to be
        // installed after it.
        sdk.emplace(NorvanSdk::Options{{}, {}, NorvanSdk::Ads::Simulated});
        GameConfigSource::Install(&tuning);  // the test's tuning, not the SDK's
    }
    // Starts an advertisement and leaves it showing, which makes others unavailable until `Close`.
    // Call `UseSimulatedAds` first, because `sdk` is empty before that.
    void OccupyAds() { sdk->ads().ShowRewarded("elsewhere", [](bool) {}); }
    /// Leaves the main menu for the shop and comes back, as a player does.
    void ReopenMainMenu() {
        logic().CurrentGameState(State::Shop);
        Run(0.3);
        logic().CurrentGameState(State::MainMenu);
        Run(0.3);
    }
    SkinAttentionButton& Offer() {
        return *MenuScreen::FindMenuScreen<MainMenu>()->GetComponent<MainMenuShopEntries>()->skinAttentionButton;
    }
    // Gives an empty string when nothing is on offer. An item can be chosen while the button stays
    // hidden, so the tests check the name and the visibility separately.
    std::string Offered() const {
        const InventoryItem* item = SkinAttentionButton::attentionItem.Get();
        return item ? item->gameObject()->name : "";
    }

    // Empty unless a test calls `UseSimulatedAds`. As a member of the derived fixture it is
    // destroyed before the engine in the base.
    std::optional<NorvanSdk> sdk;
};

TEST_F(SkinAttentionTest, TheOfferStaysTheSameItemForThreeMenuOpeningsAndIsThenWithdrawn) {
    Var::gameSaveData.levelPack.overallLevel = 8;  // the diver can be had for an advertisement
    Build();                                       // the first main-menu opening
    const struct {
        bool shown;
        // The fourth opening withdraws the offer and leaves none. The fifth chooses again and
        // arrives at Diver once more.
        const char* item;
    } openings[] = {{true, "Diver"}, {true, "Diver"}, {true, "Diver"}, {false, ""}, {true, "Diver"}};
    int opening = 0;
    for (const auto& expected : openings) {
        // The first row checks the opening that `Build` made, so the menu is reopened from the
        // second row on.
        if (opening++ > 0) ReopenMainMenu();
        EXPECT_EQ(Shown(&Offer()), expected.shown) << "opening " << opening;
        EXPECT_EQ(Offered(), expected.item) << "opening " << opening;
    }
}

TEST_F(SkinAttentionTest, TheOfferIsAnAffordableSkinOrOneForAnAdvertisementOrElseTheGemPurse) {
    UseSimulatedAds();
    // Robot costs 500, so without an advertisement 500 coins offer it and 499 do not. At level 3
    // Diver is still locked, which leaves the purse as the one advertisement item.
    const struct {
        double coins;
        bool adAvailable;
        bool shown;
        const char* item;
        bool forAd;
    } cases[] = {
        {500.0, false, true, "Robot", false},
        {499.0, false, false, "GemPurse", true},  // nothing fits and the purse needs an advertisement
        {0.0, true, true, "GemPurse", true},
        {500.0, true, true, "GemPurse", true},  // with an advertisement only advertisement items are offered
    };
    Build();
    for (const auto& c : cases) {
        // An offer lasts several openings, so without the reset a row would see the previous row's
        // item.
        SkinAttentionButton::Reset();
        Var::gameSaveData.currency = {Var::Currency(CurrencyType::Coins, c.coins)};
        // Must come before the menu reopens, because the item is chosen during the opening.
        if (!c.adAvailable) OccupyAds();
        ReopenMainMenu();
        const std::string what = std::to_string(c.coins) + (c.adAvailable ? " with" : " without") + " an advertisement";
        EXPECT_EQ(Shown(&Offer()), c.shown) << what;
        EXPECT_EQ(Offered(), c.item) << what;
        if (c.shown) {
            EXPECT_EQ(Shown(Offer().adContent), c.forAd) << what;
            EXPECT_EQ(Shown(Offer().currencyContent), !c.forAd) << what;
        }
        if (!c.forAd) {
            EXPECT_EQ(Offer().currencyText->text, "500") << what;
        }
        // Ends the occupying advertisement so that the next row starts with one available. The
        // cast to a reference throws if the provider is not the simulated one.
        dynamic_cast<SimulatedAdProvider&>(sdk->ads()).Close();
    }
}

TEST_F(SkinAttentionTest, TheOfferStaysAwayWhileAnUpgradeIsOfferedAndBelowTheAdvancedMenuLevel) {
    Var::gameSaveData.currency = {Var::Currency(CurrencyType::Coins, 500.0)};
    // The second and third rows each change one value of the first, so a hidden button can be
    // traced to the upgrade offer or to the level.
    const struct {
        int upgradeOffer;
        int level;
        bool shown;
    } cases[] = {{0, 3, true}, {1, 3, false}, {0, 1, false}};
    Build();
    for (const auto& c : cases) {
        SkinAttentionButton::Reset();
        UpgradeButton::upgradeAdShowCount = c.upgradeOffer;
        Var::gameSaveData.levelPack.overallLevel = c.level;
        ReopenMainMenu();
        EXPECT_EQ(Shown(&Offer()), c.shown) << "upgrade offer " << c.upgradeOffer << ", level " << c.level;
    }
}

TEST_F(SkinAttentionTest, AnOfferedItemTheShopSoldMeanwhileIsWithdrawn) {
    Var::gameSaveData.levelPack.overallLevel = 8;
    Build();
    ASSERT_EQ(Offered(), "Diver");
    // Writes to the save directly, as if the shop had sold the item. This is only the second
    // opening, within the usual three, so the withdrawal comes from ownership and not from the
    // count.
    Var::gameSaveData.unlockedCharSkins.push_back("Diver");
    ReopenMainMenu();
    EXPECT_FALSE(Shown(&Offer()));
    EXPECT_EQ(Offered(), "");
}

TEST_F(SkinAttentionTest, ACurrencyOfferTakesThePriceAndTheRewardPopUpGrantsTheItem) {
    UseSimulatedAds();
    // Has to precede `Build`, whose first opening makes the choice: with an advertisement
    // available the purse would be offered instead of Robot.
    OccupyAds();
    Var::gameSaveData.currency = {Var::Currency(CurrencyType::Coins, 500.0)};
    Build();
    ASSERT_EQ(Offered(), "Robot");
    // The offer stays Robot once chosen, even though advertisements are available again when it is
    // tapped.
    dynamic_cast<SimulatedAdProvider&>(sdk->ads()).Close();
    Click(Offer());
    // The price is taken at the tap, 500 - 500 = 0, before the reward has been claimed.
    EXPECT_DOUBLE_EQ(Var::gameSaveData.GetCurrency(CurrencyType::Coins), 0.0);
    EXPECT_FALSE(Shown(&Offer()));
    RewardPopUp& popUp = *MenuScreen::FindMenuScreen<RewardPopUp>();
    ASSERT_TRUE(popUp.open);
    ASSERT_NE(popUp.Reward(), nullptr);
    EXPECT_EQ(popUp.Reward()->gameObject()->name, "Robot");
    // Lets the pop-up finish appearing before the claim; the longer run below covers the claim
    // itself and the closing, after which the skin is equipped and saved.
    Run(1.0);
    popUp.ClaimReward();
    Run(4.0);
    EXPECT_FALSE(popUp.open);
    EXPECT_EQ(Var::gameSaveData.currentCharSkinName, "Robot");
    EXPECT_EQ(ReadJson(GameFile())["currentCharSkinName"], "Robot");
}

TEST_F(SkinAttentionTest, AnAdvertisementOfferNotWatchedGrantsNothingAndIsWithdrawn) {
    UseSimulatedAds();
    Var::gameSaveData.levelPack.overallLevel = 8;
    Build();
    ASSERT_EQ(Offered(), "Diver");
    Click(Offer());  // the advertisement starts and is closed before its end
    // Closing before the end counts as not watched. The offer is then gone at once, without
    // another menu opening, and no pop-up or skin change follows.
    dynamic_cast<SimulatedAdProvider&>(sdk->ads()).Close();
    Run(0.1);
    EXPECT_FALSE(Shown(&Offer()));
    EXPECT_EQ(Offered(), "");
    EXPECT_FALSE(MenuScreen::FindMenuScreen<RewardPopUp>()->open);
    EXPECT_EQ(Var::gameSaveData.currentCharSkinName, "Stickman");
}

}  // namespace
}  // namespace dashvale::testing
