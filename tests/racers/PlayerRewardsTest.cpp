#include <gtest/gtest.h>

#include "content/screens/GameUiLayout.h"
#include "korvel/ui/Text.h"
#include "racers/PlayerTestContext.h"
#include "ui/CoinAddEffect.h"
#include "ui/GameUI.h"
#include "ui/InGameScreen.h"
#include "ui/MenuScreen.h"

namespace dashvale::testing {
namespace {

/// The player's race with the game's interface over it, so the in-race "+N" can be read.
class PlayerRewardsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        gameUI = BuildGameUi(engine);
        Step();
        screen = gameUI->ingameScreen.Get();
        ASSERT_NE(screen, nullptr);
    }

    void TearDown() override {
        MenuScreen::screens.clear();
        MenuScreen::currentMenu = nullptr;
        MenuScreen::activeScreen = nullptr;
        PlayerTest::TearDown();
    }

    /// The caption of the last "+N" shown, or empty when none was.
    std::string ShownReward() const {
        const CoinAddEffect* effect = screen->currentCoinAddEffect.Get();
        return effect && effect->text ? effect->text->text : std::string();
    }

    GameUI* gameUI = nullptr;
    InGameScreen* screen = nullptr;
};

TEST_F(PlayerRewardsTest, CoinsInQuickSuccessionArePaidAsOneStreakAfterTheLast) {
    struct Case {
        const char* name;
        Track::TrackType raced;
        bool savedBonusLevel;  ///< what the save says the next level is
        double paid;
    };
    const Case cases[] = {
        {"a stage", Track::TrackType::Normal, false, 3.0},
        {"the bonus level pays on its results screen", Track::TrackType::Bonus, true, 0.0},
        // Winning a world's last stage moves the save on to the bonus level before the last streak is paid.
        {"the last stage of a world, just won", Track::TrackType::Normal, true, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        track->type = c.raced;
        Var::gameSaveData.transitionLevelActive = c.savedBonusLevel;
        screen->currentCoinAddEffect = nullptr;
        const double balance = Balance();
        const float tally = player->coins;
        for (int coin = 0; coin < 3; ++coin) {
            if (coin > 0) Step(10);  // 0.2 s apart
            player->AddCoins(1.0f);
        }
        Step(14);
        EXPECT_EQ(Balance(), balance) << "paid before 0.3 s had passed";
        EXPECT_EQ(ShownReward(), "");
        Step(3);
        EXPECT_EQ(Balance(), balance + c.paid);
        EXPECT_EQ(ShownReward(), "+3");
        EXPECT_FLOAT_EQ(player->coins, tally + 3.0f);
        EXPECT_EQ(player->currencyStreak, 0.0);
    }
}

TEST_F(PlayerRewardsTest, AFlipShowsItsPaymentOverThePlayer) {
    player->touching = true;
    Launch();
    for (int i = 0; i < 300 && player->flipCount < 2; ++i) HoldAloft(1);
    EXPECT_EQ(ShownReward(), "+10");
}

}  // namespace
}  // namespace dashvale::testing
