/*
 * Drives the whole interface and checks how screens, dialogs, the currency counter and the race
 * hints answer to game states, the back key and clicks. A typical test switches or sets the game
 * state, runs frames so that openings and fades can play, then reads the screens' fields. Click
 * goes through the input path and so meets the blocker and the canvas groups, which direct calls
 * bypass. Some tests change the global time scale to tell waits in real time from waits in game
 * time; the fixture's TearDown sets it back to 1.
 */
#include <gtest/gtest.h>

#include "catalogue/ResourceManager.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"
#include "ui/CoinAddEffect.h"
#include "ui/ExitGameScreen.h"
#include "ui/GameOverScreen.h"
#include "ui/InGameScreen.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/MainMenu.h"
#include "ui/GameUiFixture.h"
#include "world/World.h"

namespace dashvale::testing {
namespace {

using GameState = GameLogic::GameState;

// The states are walked through on one interface, so the order of the rows matters: LuckyBox has
// to leave GameOverScreen open, and DailyReward ShopScreen.
TEST_F(GameUiTest, EachGameStateOpensItsScreen) {
    const struct {
        GameState state;
        const char* screen;  ///< the open screen afterwards; null: the one before stays
    } cases[] = {{GameState::Gameplay, "InGameScreen"},      {GameState::LevelComplete, "LevelCompleteScreen"},
                 {GameState::MainMenu, "MainMenu"},          {GameState::GameOver, "GameOverScreen"},
                 {GameState::LuckyBox, nullptr},             {GameState::Shop, "ShopScreen"},
                 {GameState::DailyReward, nullptr},          {GameState::MainMenu, "MainMenu"}};
    std::string expected = "MainMenu";
    for (const auto& c : cases) {
        gameUI->GameStateSwitched(c.state);
        Run(0.5);
        if (c.screen) expected = c.screen;
        for (const korvel::Ref<MenuScreen>& screen : MenuScreen::screens) {
            const std::string& name = screen->gameObject()->name;
            // Compares in both directions, so the expected screen must be open and every other
            // registered screen closed.
            EXPECT_EQ(screen->open, name == expected) << GameLogic::GameStateName(c.state) << ": " << name;
        }
    }
}

// At a quarter of the speed 0.75 s is less than 0.2 s of game time, yet the hint is already about
// half faded, so the fade follows the real clock. After 1.75 s it is switched off.
TEST_F(GameUiTest, TheRaceStartShowsTheSteeringHintWhichFadesAwayInRealTime) {
    korvel::CanvasGroup& hint = *gameUI->inGameTutorial;
    ASSERT_FALSE(hint.gameObject()->activeSelf());
    gameUI->GameStateSwitched(GameState::Gameplay);
    EXPECT_TRUE(hint.gameObject()->activeSelf());
    korvel::Time::timeScale = 0.25f;  // a slow motion does not hold it up
    Run(0.75);
    EXPECT_GT(hint.alpha, 0.3f);
    EXPECT_LT(hint.alpha, 0.7f);
    Run(1.0);
    EXPECT_FALSE(hint.gameObject()->activeSelf());
}

// A second press closes the dialog again. Slow motion blocks it in the main menu but not in a
// race, and an open results screen blocks it even while the state is still Gameplay.
TEST_F(GameUiTest, TheBackKeyOpensTheExitDialogOnlyFromARaceOrACalmMainMenu) {
    const struct {
        const char* name;
        GameState state;
        bool slowMotion;
        bool resultsOpen;
        int presses;
        bool dialogOpen;
    } cases[] = {
        {"race", GameState::Gameplay, false, false, 1, true},
        {"race, twice", GameState::Gameplay, false, false, 2, false},
        {"menu", GameState::MainMenu, false, false, 1, true},
        {"menu in slow motion", GameState::MainMenu, true, false, 1, false},
        {"slow race", GameState::Gameplay, true, false, 1, true},
        {"game over", GameState::GameOver, false, false, 1, false},
        {"shop", GameState::Shop, false, false, 1, false},
        {"results", GameState::Gameplay, false, true, 1, false},
    };
    ExitGameScreen& dialog = Screen<ExitGameScreen>();
    LevelCompleteScreen& results = Screen<LevelCompleteScreen>();
    // Off, so that it builds no level: only its slow-motion flag is read.
    korvel::GameObject* worldObject = engine.CreateGameObject("World");
    worldObject->SetActive(false);
    World* world = worldObject->AddComponent<World>();
    The::world = world;
    for (const auto& c : cases) {
        // Written straight into the field, not sent through GameStateSwitched, so that no screen
        // opens or closes and only the decision about the dialog is tested.
        logic().currentGameState = c.state;
        if (c.resultsOpen) results.Open(false, true);
        world->slowMotionEnabled = c.slowMotion;
        for (int i = 0; i < c.presses; ++i) {
            gameUI->ToggleEscape();
            Run(0.4);
        }
        EXPECT_EQ(dialog.open, c.dialogOpen) << c.name;
        // A dialog or results screen left open would decide the outcome of the next case.
        dialog.Close(false);
        results.Close(false);
    }
}

TEST_F(GameUiTest, TheExitDialogStopsTheClockAndNoResumesAtTheScaleItFound) {
    logic().currentGameState = GameState::Gameplay;
    korvel::Time::timeScale = 1.0f;
    gameUI->ToggleEscape();
    ExitGameScreen& dialog = Screen<ExitGameScreen>();
    EXPECT_EQ(korvel::Time::timeScale, 0.0f);
    EXPECT_EQ(dialog.exitTitleText->text, "RETURN TO MAIN MENU?");
    EXPECT_EQ(dialog.quitButtonText->text, "MAIN MENU");
    dialog.Open(true, true);  // a second open must not save the stopped clock
    Run(0.5);
    dialog.No();
    // Read before another frame runs: the clock resumes with the answer itself and does not wait
    // for the dialog to finish closing.
    EXPECT_EQ(korvel::Time::timeScale, 1.0f);
    Run(0.5);
    EXPECT_FALSE(dialog.gameObject()->activeSelf());
}

// The fixture leaves the game in the main menu, where the same dialog offers to quit the game;
// from a race it offers the way back to the menu.
TEST_F(GameUiTest, YesInTheMainMenuQuits) {
    gameUI->ToggleEscape();
    ExitGameScreen& dialog = Screen<ExitGameScreen>();
    EXPECT_EQ(dialog.exitTitleText->text, "EXIT THE GAME?");
    EXPECT_EQ(dialog.quitButtonText->text, "EXIT GAME");
    Run(0.5);
    // The label is a child of the button, so the Button component sits on its parent. Clicking it
    // tests that it is wired up, which a direct call would not.
    Click(*dialog.quitButtonText->transform()->parent()->gameObject()->GetComponent<korvel::Button>());
    EXPECT_TRUE(engine.quitRequested());
    // Quitting also gives back the clock that the open dialog had stopped.
    EXPECT_EQ(korvel::Time::timeScale, 1.0f);
}

// The two presses that must fail come first, because the one that works leaves the main menu.
TEST_F(GameUiTest, PlayStartsTheRaceButNotThroughTheBlockerNorWhileTheMenuCloses) {
    MainMenu& menu = Screen<MainMenu>();
    const korvel::Button& play = *menu.startButton;

    // This overload takes no duration, so the blocker stays up until it is hidden below.
    gameUI->ShowInteractivityBlocker("", 0.5f);
    Click(play);
    EXPECT_EQ(logic().CurrentGameState(), GameState::MainMenu) << "the blocker swallows the press";
    gameUI->HideInteractivityBlocker();

    // Switched off by hand so that the press does not have to be timed into the menu's closing.
    menu.canvasGroup->interactable = false;
    Click(play);
    EXPECT_EQ(logic().CurrentGameState(), GameState::MainMenu) << "a screen that is not interactable";
    menu.canvasGroup->interactable = true;

    Click(play);
    EXPECT_EQ(logic().CurrentGameState(), GameState::Gameplay);
    EXPECT_TRUE(Screen<InGameScreen>().open);
}

// The first argument is the time limit in seconds, the last the opacity of the blocking image. The
// check comes at 0.7 s, after the limit of 0.5 s.
TEST_F(GameUiTest, ATimedBlockerGoesAwayByItself) {
    gameUI->ShowInteractivityBlocker(0.5f, "Wait", 0.8f);
    InteractivityBlocker& blocker = *gameUI->interactivityBlocker;
    EXPECT_TRUE(blocker.gameObject()->activeSelf());
    EXPECT_EQ(blocker.blockerText->text, "Wait");
    EXPECT_FLOAT_EQ(blocker.blockerImage->color.a, 0.8f);
    Run(0.7);
    EXPECT_FALSE(blocker.gameObject()->activeSelf());
}

TEST_F(GameUiTest, ANewCurrencyEffectSendsTheShowingOneAway) {
    gameUI->GameStateSwitched(GameState::Gameplay);
    InGameScreen& screen = Screen<InGameScreen>();
    // The amount is cut and not rounded: 12.9 reads +12, where rounding would give +13.
    screen.CreateCurrencyAddEffect(12.9, CurrencyType::Coins);
    CoinAddEffect* first = screen.currentCoinAddEffect.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, screen.coinAddEffect.Get()) << "a copy, not the template";
    EXPECT_EQ(first->text->text, "+12");
    EXPECT_TRUE(first->gameObject()->activeSelf());
    Run(0.1);
    // Taken while the effect is alive, since the raw pointer cannot tell later whether its object
    // has been destroyed.
    const korvel::Ref<CoinAddEffect> firstRef(first);
    screen.CreateCurrencyAddEffect(3.0, CurrencyType::Gems);
    EXPECT_NE(screen.currentCoinAddEffect.Get(), first);
    // Read right after the call, before a frame lets the animator act on the trigger.
    EXPECT_TRUE(first->anim->GetTrigger(InGameScreen::DISAPPEAR_TRIGGER));
    Run(0.5);
    EXPECT_FALSE(firstRef) << "gone once its disappear clip has played";
    EXPECT_FALSE(screen.coinAddEffect->gameObject()->activeSelf()) << "the template stays hidden";
}

TEST_F(GameUiTest, PraiseComesFromTheCatalogueAndNothingPopsUpWithoutIt) {
    gameUI->GameStateSwitched(GameState::Gameplay);
    InGameScreen& screen = Screen<InGameScreen>();
    // The fixture builds no catalogue by default, so this call has no line to choose from and must
    // leave the text hidden.
    screen.ShowKillText();
    EXPECT_FALSE(screen.congratsText->gameObject()->activeSelf()) << "no catalogue, no line";
    auto* resources = engine.CreateGameObject("Managers")->AddComponent<ResourceManager>();
    The::resources = resources;
    // With a single entry the result is the same however a line is picked.
    resources->killTexts = {"SMASH!"};
    screen.ShowKillText();
    EXPECT_EQ(screen.congratsText->text, "SMASH!");
    EXPECT_TRUE(screen.congratsText->gameObject()->activeSelf());
    EXPECT_TRUE(screen.congratsAnimator->GetTrigger(InGameScreen::APPEAR_TRIGGER));
}

TEST_F(GameUiTest, TheCurrencyCounterHidesAfterItsAnimationAndCanComeBackWithoutGems) {
    CurrencyUI& currency = *gameUI->currency;
    gameUI->UnhideCurrency(true);  // a fresh save's main menu keeps it hidden
    // With true the counter plays its hide animation first, so it is still active right after the
    // call and goes only when HIDE_CURRENCY_SECONDS have passed.
    gameUI->HideCurrency(true);
    EXPECT_TRUE(currency.gameObject()->activeSelf());
    Run(GameUI::HIDE_CURRENCY_SECONDS + 0.1);
    EXPECT_FALSE(currency.gameObject()->activeSelf());
    gameUI->UnhideCurrency(false);
    Run(0.1);
    EXPECT_TRUE(currency.gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(currency.GetComponent<korvel::CanvasGroup>()->alpha, 1.0f) << "not held faded by the hide";
    EXPECT_FALSE(currency.GemsActive());
    gameUI->UnhideCurrency(true);
    EXPECT_TRUE(currency.GemsActive());
}

// Thousands are shortened to one decimal and a K, so 12345.7 reads 12.3K, while 385 is shown
// whole. The balances are changed directly in the save, and Refresh brings them to the texts.
TEST_F(GameUiTest, TheCountersShowTheSavedBalancesShort) {
    Var::gameSaveData.AddCurrency(CurrencyType::Coins, 12345.7);
    Var::gameSaveData.AddCurrency(CurrencyType::Gems, 385.0);
    gameUI->currency->Refresh();
    EXPECT_EQ(gameUI->currency->coinsText->text, "12.3K");
    EXPECT_EQ(gameUI->currency->gemsText->text, "385");
}

TEST_F(GameUiTest, TheTutorialFingerHidesAfterItsTimeInGameTime) {
    HudUI& hud = *gameUI->hud;
    hud.ShowTutorialFinger();
    EXPECT_TRUE(hud.tutorialFinger->activeSelf());
    korvel::Time::timeScale = 0.5f;
    // At half speed 1.8 waits of real time are 0.9 of a wait in game time. A finger that counted
    // real time would be past its wait here.
    Run(HudUI::TUTORIAL_FINGER_SECONDS * 1.8);
    EXPECT_TRUE(hud.tutorialFinger->activeSelf()) << "half speed: only nine tenths of its wait has passed";
    // Doubled because the clock runs at half speed: this covers the last tenth of the wait and the
    // hide animation, with some time to spare.
    Run((HudUI::TUTORIAL_FINGER_SECONDS * 0.2 + HudUI::TUTORIAL_FINGER_HIDE_SECONDS) * 2.0 + 0.2);
    EXPECT_FALSE(hud.tutorialFinger->activeSelf());
}

// Logging in reports failure and leaves only a log line. The two calls at the end have no visible
// result to check; they just have to return.
TEST_F(GameUiTest, TheLeaderboardCallsAreInert) {
    EXPECT_FALSE(gameUI->SocialLogIn(true));
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Info, "LEADERBOARD: starting to log in"));
    gameUI->OnAddLevelToLeaderboard(3);
    gameUI->OnAddScoreToLeaderboard(100);
}

}  // namespace
}  // namespace dashvale::testing
