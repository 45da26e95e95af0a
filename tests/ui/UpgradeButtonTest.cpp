/*
 * Drives the menu's upgrade buttons through their two ways of upgrading: paying coins, and
 * watching an advertisement when the menu offers one. The tests write levels and coins into the
 * shared save data, open the menu or click, then read back sprites, texts, sounds and saved
 * levels. The offer tests add a simulated advertisement network and tuning with fixed chances. An
 * offer lives in a button's upgradeForAd flag and in static members of UpgradeButton, so it
 * outlasts one opening of the menu.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "config/ScopedGameConfig.h"
#include "korvel/core/GameObject.h"
#include "korvel/math/Random.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"
#include "platform/NorvanSdk.h"
#include "platform/SimulatedAdProvider.h"
#include "ui/MenuCatalogueFixture.h"

namespace dashvale::testing {
namespace {

using Type = UpgradeType;

class UpgradeButtonTest : public MenuCatalogueTest {
protected:
    /// The menu opened again, as after a race: the advertisement check runs once more.
    void ReopenMenu() {
        menu().Open(false, true);
        Run(0.1);
    }
    int& SavedLevel(Type type) {
        switch (type) {
            case Type::Speed: return Var::gameSaveData.speedUpgradeLevel;
            case Type::CoinBonus: return Var::gameSaveData.flipRewardUpgradeLevel;
            case Type::StartBoost: break;
        }
        return Var::gameSaveData.startBoostUpgradeLevel;
    }
    // Reads the file afresh from disk, so a match proves that the purchase was written out and not
    // just held in memory. A file that can't be opened gives an empty string.
    std::string SavedFile() const {
        std::ifstream file(Var::gameSaveData.GetSavePath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Finds the button flagged upgradeForAd, or null when there is none. The loop goes on after
    // the first hit so that a second flagged button fails the test instead of passing unseen.
    const UpgradeButton* Offer() {
        const UpgradeButton* offered = nullptr;
        for (const auto& button : menu().upgradeButtons) {
            if (!button->upgradeForAd) continue;
            EXPECT_EQ(offered, nullptr) << "one offer at a time";
            offered = button.Get();
        }
        return offered;
    }
};

TEST_F(UpgradeButtonTest, EachButtonShowsItsTitleAndTheLevelsPercentageAndPrice) {
    // The percentage starts at 100 and gains 2 for each level above the first, and the price is
    // 200 times the level: level 51 gives 100 + 50 * 2 = 200% and 51 * 200 = 10200, shown as
    // 10.2K.
    const struct {
        Type type;
        int level;
        const char* title;
        const char* percentage;
        const char* price;
    } cases[] = {{Type::Speed, 1, "速度", "100%", "200"},        {Type::Speed, 2, "速度", "102%", "400"},
                 {Type::CoinBonus, 3, "金币奖励", "104%", "600"}, {Type::StartBoost, 10, "加速度", "118%", "2.0K"},
                 {Type::StartBoost, 51, "加速度", "200%", "10.2K"}};
    for (const auto& c : cases) {
        SavedLevel(c.type) = c.level;
        UpgradeButton& button = Upgrade(c.type);
        button.Setup();
        EXPECT_EQ(button.titleText->text, c.title);
        EXPECT_EQ(button.percentageText->text, c.percentage) << c.title << " level " << c.level;
        EXPECT_EQ(button.priceText->text, c.price) << c.title << " level " << c.level;
    }
}

TEST_F(UpgradeButtonTest, APriceOfExactlyTheBalanceIsAffordableAndBuysTheNextLevel) {
    const struct {
        double coins;
        bool buys;
        double coinsAfter;
    } cases[] = {{199.0, false, 199.0}, {199.99, false, 199.99}, {200.0, true, 0.0}, {250.5, true, 50.5}};
    for (const auto& c : cases) {
        // A case that buys leaves the level at 2, where the price is 400, so the level goes back
        // to 1 before the coins are set.
        SavedLevel(Type::Speed) = 1;
        SetCoins(c.coins);
        UpgradeButton& button = Upgrade(Type::Speed);
        EXPECT_EQ(button.backgroundImage->sprite,
                  c.buys ? resources->sprites.activeUpgradeButton : resources->sprites.inactiveUpgradeButton);
        EXPECT_EQ(button.currencyIcon->sprite, c.buys ? resources->sprites.coinIcon : resources->sprites.inactiveCoinIcon);
        EXPECT_EQ(button.percentageText->color,
                  c.buys ? button.textColors.normalPercentColor : button.textColors.noCoinsColor);
        // Clears the sounds and the animator's pose left by the case before, so that the checks
        // below see the effect of this click alone.
        log.Clear();
        button.notEnoughCoinsAnimator->ResetPose();
        Click(*button.button);
        EXPECT_EQ(Var::gameSaveData.speedUpgradeLevel, c.buys ? 2 : 1) << c.coins;
        EXPECT_DOUBLE_EQ(Var::gameSaveData.currency.front().amount, c.coinsAfter);
        EXPECT_EQ(SoundsPlayed("upgrade"), c.buys ? 1 : 0);
        EXPECT_EQ(SoundsPlayed("notEnoughCoins"), c.buys ? 0 : 1);
        EXPECT_EQ(button.notEnoughCoinsAnimator->IsInState("Pop"), !c.buys) << "the refusal pops only when short";
        if (c.buys) {
            EXPECT_NE(SavedFile().find("\"speedUpgradeLevel\": 2"), std::string::npos) << "the purchase is saved";
            EXPECT_EQ(button.priceText->text, "400") << "the next level's price at once";
            // Neither 0 nor 50.5 coins cover the new price of 400, so the same click turns the
            // button inactive.
            EXPECT_EQ(button.backgroundImage->sprite, resources->sprites.inactiveUpgradeButton);
        }
    }
}

TEST_F(UpgradeButtonTest, APurchaseRefreshesEveryButtonForTheCoinsLeft) {
    SetCoins(300.0);
    ASSERT_EQ(Upgrade(Type::CoinBonus).backgroundImage->sprite, resources->sprites.activeUpgradeButton);
    Click(*Upgrade(Type::Speed).button);
    EXPECT_EQ(Upgrade(Type::CoinBonus).backgroundImage->sprite, resources->sprites.inactiveUpgradeButton)
        << "100 coins left buy no other upgrade";
    EXPECT_EQ(gameUI->currency->coinsText->text, "100");
}

/// With a simulated advertisement network whose advertisements can be closed early or watched out.
class UpgradeOfferTest : public UpgradeButtonTest {
protected:
    void SetUp() override {
        UpgradeButtonTest::SetUp();
        sdk = std::make_unique<NorvanSdk>(NorvanSdk::Options{folder, {}, NorvanSdk::Ads::Simulated});
        driver = std::make_unique<NorvanSdkDriver>(engine, *sdk);
        GameConfigSource::Install(&tuning);  // the SDK installs its own tuning; these tests set theirs
        // With both chances at 1 an offer is made whether or not the coins suffice, so a test that
        // expects one doesn't depend on luck. The fixed seed makes random choices repeat from run
        // to run.
        tuning.config.adUpgradeHaveCoins = 1.0f;
        tuning.config.adUpgradeNoCoins = 1.0f;
        korvel::Random::InitState(5);
        SetCoins(5000.0);
    }
    void TearDown() override {
        // The driver was given both the engine and the SDK, so it goes first, then the SDK, and
        // the base's teardown last.
        driver.reset();
        sdk.reset();
        UpgradeButtonTest::TearDown();
    }
    SimulatedAdProvider& ads() { return dynamic_cast<SimulatedAdProvider&>(sdk->ads()); }

    std::unique_ptr<NorvanSdk> sdk;
    std::unique_ptr<NorvanSdkDriver> driver;
};

TEST_F(UpgradeOfferTest, TheOfferStaysOnOneButtonForThreeOpeningsThenTheCountStartsAgain) {
    ReopenMenu();
    const UpgradeButton* first = Offer();
    ASSERT_NE(first, nullptr);
    for (int opening = 1; opening <= 3; ++opening) {
        if (opening > 1) ReopenMenu();
        EXPECT_EQ(Offer(), first) << "opening " << opening;
        EXPECT_EQ(UpgradeButton::upgradeAdShowCount, opening);
        EXPECT_EQ(UpgradeButton::currentAdButtonUpgradeType, first->type);
        EXPECT_TRUE(first->adContent->activeSelf());
        EXPECT_FALSE(first->normalContent->activeSelf());
        EXPECT_TRUE(first->attentionObject->activeSelf());
        EXPECT_EQ(first->backgroundImage->sprite, resources->sprites.adUpgradeButton);
        EXPECT_EQ(first->percentageText->color, first->textColors.adPercentColor);
    }
    ReopenMenu();
    const UpgradeButton* fourth = Offer();
    EXPECT_NE(fourth, first) << "three openings, then it is withdrawn";
    // The count belongs to whichever button holds the offer: 1 if another button took it up during
    // this same opening, 0 if none did.
    EXPECT_EQ(UpgradeButton::upgradeAdShowCount, fourth ? 1 : 0) << "a button checked after it may start afresh";
    EXPECT_TRUE(first->normalContent->activeSelf());
    EXPECT_FALSE(first->attentionObject->activeSelf());
}

TEST_F(UpgradeOfferTest, TheChanceOfAnOfferFollowsWhetherTheCoinsSuffice) {
    // With 500 coins, Speed at level 1 costs 200 and is affordable, while the other two are out of
    // reach. So haveCoins alone offers Speed, noCoins alone the other two, and zero for both
    // offers nothing.
    const struct {
        float haveCoins, noCoins;
        std::set<Type> offered;
    } cases[] = {{1.0f, 0.0f, {Type::Speed}}, {0.0f, 1.0f, {Type::CoinBonus, Type::StartBoost}}, {0.0f, 0.0f, {}}};
    SavedLevel(Type::CoinBonus) = 5;    // 1000 coins
    SavedLevel(Type::StartBoost) = 10;  // 2000 coins
    SetCoins(500.0);
    for (const auto& c : cases) {
        tuning.config.adUpgradeHaveCoins = c.haveCoins;
        tuning.config.adUpgradeNoCoins = c.noCoins;
        std::set<Type> seen;
        // An offer holds for three openings, so twelve leave room for several in turn and for both
        // unaffordable buttons to come up.
        for (int opening = 0; opening < 12; ++opening) {
            ReopenMenu();
            if (const UpgradeButton* offered = Offer()) seen.insert(offered->type);
        }
        EXPECT_EQ(seen, c.offered) << "chances " << c.haveCoins << " and " << c.noCoins;
        // An offer still standing would carry over into the next case and be counted there,
        // although that case's chances forbid it.
        UpgradeButton::upgradeAdShowCount = 0;
        for (const auto& button : menu().upgradeButtons) button->upgradeForAd = false;
    }
}

TEST_F(UpgradeOfferTest, NoOfferWhileNoAdvertisementCanBeShown) {
    // Another placement's advertisement keeps the network busy. Both chances are 1 here, so the
    // missing offer comes from that and not from luck.
    ads().ShowRewarded("ad_rewarded_somewhere_else", [](bool) {});
    ReopenMenu();
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(UpgradeButton::upgradeAdShowCount, 0);
    ads().Close();
    ReopenMenu();
    EXPECT_NE(Offer(), nullptr);
}

TEST_F(UpgradeOfferTest, AWatchedAdvertisementUpgradesForFreeAndOneClosedEarlyWithdrawsTheOffer) {
    for (const bool watched : {false, true}) {
        UpgradeButton::upgradeAdShowCount = 0;
        ReopenMenu();
        UpgradeButton* offered = const_cast<UpgradeButton*>(Offer());
        ASSERT_NE(offered, nullptr);
        const int level = Var::GetUpgradeLevel(offered->type);
        log.Clear();
        Click(*offered->button);
        EXPECT_EQ(SoundsPlayed("click"), 2) << "the tap and the advertisement each click";
        ASSERT_TRUE(ads().IsShowing());
        if (watched) {
            Run(SimulatedAdProvider::REWARDED_SECONDS + 0.5);
        } else {
            ads().Close();
            Run(0.1);
        }
        EXPECT_EQ(Var::GetUpgradeLevel(offered->type), watched ? level + 1 : level);
        EXPECT_DOUBLE_EQ(Var::gameSaveData.currency.front().amount, 5000.0) << "an advertisement costs no coins";
        // Both outcomes use the offer up: flag, count and look return to normal whether the level
        // rose or not.
        EXPECT_FALSE(offered->upgradeForAd);
        EXPECT_EQ(UpgradeButton::upgradeAdShowCount, 0);
        EXPECT_TRUE(offered->normalContent->activeSelf()) << "the offer is gone from the button";
    }
}

}  // namespace
}  // namespace dashvale::testing
