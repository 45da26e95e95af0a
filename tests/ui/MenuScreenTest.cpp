/*
 * Checks the rules by which menu screens open, close and find their way back, on three bare
 * screens without the rest of the game. The screens share static state: the list of screens, the
 * current menu and the active screen. Opening one screen can close another and record it as the
 * way back, while a closed screen stays visible until its close time has run out. The tests
 * therefore check the open flag at once and visibility after running frames.
 */
#include <gtest/gtest.h>

#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiAnimator.h"
#include "korvel/ui/UiBuilder.h"
#include "ui/MenuScreen.h"

namespace dashvale {
namespace {

/// Three plain screens under one canvas: "Menu" opens itself, "Shop" and "Options" start hidden.
class MenuScreenTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // The screens must exist under the canvas before SetupMenuScreens collects them, and the
    // routine host is set before any frame runs. The half second at the end lets "Menu" open
    // itself, so each test starts with it open and current.
    MenuScreenTest() : input(engine) {
        input.SetScreenSize(540, 960);
        canvas = korvel::UiBuilder::CreateCanvas(engine, "UI");
        menu = AddScreen("Menu", true);
        shop = AddScreen("Shop", false);
        options = AddScreen("Options", false);
        MenuScreen::SetupMenuScreens(canvas->transform());
        MenuScreen::routineHost = canvas;
        Run(0.5);
    }
    // These statics outlive the test. They are cleared while the engine still exists, so the next
    // test finds no pointers to destroyed screens and no paused clock.
    ~MenuScreenTest() override {
        korvel::Time::timeScale = 1.0f;
        MenuScreen::screens.clear();
        MenuScreen::currentMenu = nullptr;
        MenuScreen::activeScreen = nullptr;
    }

    // The canvas group and the animator are added ahead of the screen that works with them. The
    // autoOpen flag is set before the first frame, on which the screen acts on it.
    MenuScreen* AddScreen(const char* name, bool autoOpen) {
        korvel::GameObject* object = korvel::UiBuilder::CreateFill(canvas->transform(), name)->gameObject();
        object->AddComponent<korvel::CanvasGroup>();
        object->AddComponent<korvel::UiAnimator>();
        auto* screen = object->AddComponent<MenuScreen>();
        screen->autoOpen = autoOpen;
        return screen;
    }
    void Run(double seconds) {
        // Rounds up to whole frames: 0.11 s runs 7 frames, so at least the time asked for passes.
        for (double t = 0.0; t < seconds; t += kFrame) engine.Frame(kFrame);
    }
    // Not the same as open: a closing screen has open false at once but stays visible until its
    // animation is over.
    static bool Visible(const MenuScreen* screen) { return screen->gameObject()->activeSelf(); }

    korvel::Engine engine;
    korvel::Input input;
    korvel::Canvas* canvas = nullptr;
    MenuScreen* menu = nullptr;
    MenuScreen* shop = nullptr;
    MenuScreen* options = nullptr;
};

TEST_F(MenuScreenTest, SetUpHidesAllButTheAutoOpenScreenWhichOpensOnItsFirstFrame) {
    ASSERT_EQ(MenuScreen::screens.size(), 3u);
    EXPECT_TRUE(menu->open);
    EXPECT_TRUE(Visible(menu));
    EXPECT_FALSE(Visible(shop));
    EXPECT_EQ(MenuScreen::currentMenu, menu);
    EXPECT_EQ(MenuScreen::GetByName("Options"), options);
    EXPECT_EQ(MenuScreen::GetByName("Missing"), nullptr);
}

TEST_F(MenuScreenTest, OpeningAnOpenScreenChangesNothing) {
    MenuScreen::Open(shop, true);
    Run(0.5);
    ASSERT_EQ(shop->previousMenu, menu);
    const float alpha = shop->canvasGroup->alpha;
    MenuScreen::currentMenu = options;  // so a change of previousMenu would show
    shop->Open(true, true);
    EXPECT_EQ(shop->previousMenu, menu);
    // Read with no frame in between, so a trigger set by the call could not have been used up by
    // the animator yet.
    EXPECT_FALSE(shop->animator->GetTrigger(MenuScreen::OPEN_TRIGGER));
    EXPECT_FLOAT_EQ(shop->canvasGroup->alpha, alpha) << "no reset of the alpha either";
}

TEST_F(MenuScreenTest, StaticOpenOfTheCurrentScreenReturnsNoneAndOpensNothing) {
    EXPECT_EQ(MenuScreen::Open(menu, true), nullptr);
    EXPECT_FALSE(menu->animator->GetTrigger(MenuScreen::OPEN_TRIGGER));
    EXPECT_EQ(MenuScreen::Open(shop, true), shop);
    EXPECT_TRUE(shop->open);
    EXPECT_FALSE(menu->open) << "the screen it came from closes";
}

TEST_F(MenuScreenTest, AScreenReopenedWithinItsCloseTimeStaysVisible) {
    menu->Close(true);
    EXPECT_TRUE(Visible(menu)) << "visible while its close animation runs";
    Run(menu->closeDuration * 0.5);
    menu->Open(true, false);
    // Runs well past the moment when the first close would have hidden the screen; a hide still
    // pending from it would show here.
    Run(menu->closeDuration * 2.0);
    EXPECT_TRUE(Visible(menu));
    EXPECT_TRUE(menu->open);
}

TEST_F(MenuScreenTest, AScreenReopenedWhileStillCurrentDoesNotBecomeItsOwnWayBack) {
    menu->Close(true);
    Run(menu->closeDuration + 0.1);
    ASSERT_EQ(MenuScreen::currentMenu, menu) << "a close leaves the order alone";
    // The second argument asks for the current menu to be recorded as the way back, and after the
    // close that is still this very screen.
    menu->Open(true, true);
    Run(menu->closeDuration + 0.1);
    EXPECT_EQ(menu->previousMenu, nullptr);
    EXPECT_TRUE(menu->open) << "it would otherwise close itself as its own previous screen";
}

TEST_F(MenuScreenTest, TheCloseWaitCountsRealTimeSoAPausedGameStillHidesTheScreen) {
    korvel::Time::timeScale = 0.0f;
    menu->Close(true);
    EXPECT_FALSE(menu->open);
    EXPECT_FALSE(menu->canvasGroup->interactable);
    // Run passes full frame times whatever the time scale, so only a wait on scaled time would get
    // stuck here.
    Run(menu->closeDuration + 0.1);
    EXPECT_FALSE(Visible(menu));
}

TEST_F(MenuScreenTest, ClosingAnInactiveScreenDoesNothing) {
    shop->open = true;  // marked open while its object is off: the close must not touch it
    shop->Close(true);
    EXPECT_TRUE(shop->open);
    EXPECT_EQ(MenuScreen::activeScreen, menu);
}

TEST_F(MenuScreenTest, BackReturnsToTheScreenItCameFromAtOnceOrAfterTheClose) {
    // The second round needs the first to have made the menu current again; if the shop were still
    // current, the static Open would refuse to open it.
    for (const bool wait : {false, true}) {
        MenuScreen::Open(shop, true);
        Run(0.5);
        shop->Back(wait);
        EXPECT_FALSE(shop->open);
        EXPECT_EQ(menu->open, !wait) << "wait " << wait;
        Run(shop->closeDuration + 0.1);
        EXPECT_TRUE(menu->open) << "wait " << wait;
        EXPECT_EQ(menu->previousMenu, nullptr) << "reopened without taking a new previous screen";
        EXPECT_FALSE(Visible(shop));
    }
}

TEST_F(MenuScreenTest, AnUnknownNameIsLoggedAndOpensNothing) {
    korvel::LogCapture log;
    EXPECT_EQ(MenuScreen::Open("Missing", true), nullptr);
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Error, "Can't find menu screen Missing"));
    EXPECT_TRUE(menu->open);
}

TEST_F(MenuScreenTest, OpeningWithoutAnimationShowsTheScreenFullyAfterAnAnimatedClose) {
    // The animated close comes first so that the open has to bring the alpha back to 1 itself,
    // with no opening animation to do it.
    menu->Close(true);
    Run(menu->closeDuration + 0.1);
    menu->Open(false, false);
    Run(0.1);
    EXPECT_FLOAT_EQ(menu->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(Visible(menu));
}

TEST_F(MenuScreenTest, WhipingClearsTheCurrentMenuWhenAskedOrWhenItHasAPreviousScreen) {
    MenuScreen::TestWhipeCurrentMenu(false);
    EXPECT_EQ(MenuScreen::currentMenu, menu) << "no previous screen, not asked";
    MenuScreen::TestWhipeCurrentMenu(true);
    EXPECT_EQ(MenuScreen::currentMenu, nullptr);

    // The wipe above left no current menu, so it is put back for the shop to record as its
    // previous screen.
    MenuScreen::currentMenu = menu;
    MenuScreen::Open(shop, true);
    ASSERT_EQ(shop->previousMenu, menu);
    MenuScreen::Close(shop, false, false);
    // The close did not ask for the wipe; the shop's previous screen alone causes it, which is the
    // other half of the rule.
    EXPECT_EQ(MenuScreen::currentMenu, nullptr) << "the shop came from the menu";
    EXPECT_FALSE(Visible(shop)) << "closed without animation";
}

}  // namespace
}  // namespace dashvale
