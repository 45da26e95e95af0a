#include <cmath>

#include "game/DesktopSceneFixture.h"
#include "game/KeysAndPadControls.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "ui/GameUI.h"
#include "ui/HudUI.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/MainMenu.h"

namespace dashvale {
namespace {

using korvel::InputEvent;
using korvel::KeyCode;
using korvel::PadAxis;

class KeysAndPadPlayTest : public testing::DesktopSceneTest {
protected:
    std::string Focused() const {
        return navigator.focused() ? navigator.focused()->gameObject()->name : std::string("none");
    }
};

TEST_F(KeysAndPadPlayTest, TheKeysAloneTakeTheGameFromTheMainMenuIntoARaceAndOnFromTheResults) {
    Key(KeyCode::Return);  // shows where the focus is, presses nothing
    EXPECT_EQ(Focused(), "Play");
    EXPECT_EQ(State(), GameLogic::GameState::MainMenu);
    Key(KeyCode::Return);
    ASSERT_EQ(State(), GameLogic::GameState::Gameplay);
    EXPECT_FALSE(navigator.enabled) << "the arrows drive the race now";

    script.HoldKey(KeyCode::UpArrow, korvel::ScriptedInput::Now(), 2.0);
    RunSeconds(2.0);
    EXPECT_GT(player().position.z, 5.0f);
    player().SetRacePosition(1, true);
    player().CrossFinishline();
    RunSeconds(1.0);
    ASSERT_EQ(State(), GameLogic::GameState::LevelComplete);
    EXPECT_TRUE(navigator.enabled);
    // The results pay out first; the way on shows at the end, and the focus goes to it by itself.
    for (int second = 0; second < 20 && Focused().find("Continue") == std::string::npos; ++second) RunSeconds(1.0);
    EXPECT_NE(Focused().find("Continue"), std::string::npos) << "the focus followed to the results' way on";
    Key(KeyCode::Return);
    RunSeconds(3.0);  // the closing fade, then the game scene again
    ASSERT_TRUE(The::gameLogic);
    EXPECT_EQ(State(), GameLogic::GameState::MainMenu);
}

TEST_F(KeysAndPadPlayTest, SticksAndArrowsSteerThroughTheFingersDragAsFarAsTheyLean) {
    struct Case {
        const char* how;
        InputEvent lean;  ///< sent once
        KeyCode key;      ///< or this key held instead
        double settle;    ///< s until the lean is all there (the keys ease in)
        float degrees;    ///< the steering it gives
    };
    const Case cases[] = {
        {"stick full right", Stick(PadAxis::LeftX, 1.0f), KeyCode::None, 0.1, 60.0f},
        {"stick half left", Stick(PadAxis::LeftX, -0.6f), KeyCode::None, 0.1, -30.0f},  // half past the dead zone
        {"right arrow", InputEvent{}, KeyCode::RightArrow, 0.4, 60.0f},
        {"a alone", InputEvent{}, KeyCode::A, 0.4, -60.0f},
    };
    The::gameLogic->StartGame();
    // The start counts as a touch until a finger lifts, as after a tap on the start button: a tap of the keys.
    Key(KeyCode::UpArrow);
    RunSeconds(1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_FALSE(player().touching);
        const float before = player().directionTarget;
        if (c.key != KeyCode::None) {
            script.KeyDown(c.key, korvel::ScriptedInput::Now());
        } else {
            Send(c.lean);
        }
        RunSeconds(c.settle);
        ASSERT_FALSE(player().dead);
        EXPECT_TRUE(input.GetMouseButton(0)) << "a finger stands in on the screen";
        EXPECT_TRUE(player().touching) << "and the player counts it, throttle and all";
        EXPECT_NEAR(player().directionTarget - before, c.degrees, 3.0f);

        // Let go: the finger comes back to where it went down (the steering with it), then lifts.
        if (c.key != KeyCode::None) {
            script.KeyUp(c.key, korvel::ScriptedInput::Now());
        } else {
            Send(Stick(PadAxis::LeftX, 0.0f));
        }
        RunSeconds(0.5);
        EXPECT_FALSE(player().touching);
        EXPECT_FALSE(player().accelerating);
        RunSeconds(1.0);  // the steering settles back to straight ahead before the next case
    }
}

TEST_F(KeysAndPadPlayTest, AResizeMidRaceKeepsTheRaceGoingAndTheHudLaidOutForTheNewScreen) {
    struct Size {
        int width, height;
        bool sensible;  ///< a shape a window is given; the others only have to keep the race alive
    };
    const Size sizes[] = {{1280, 720, true}, {2560, 1440, true}, {540, 960, true}, {64, 2000, false},
                          {3000, 64, false}, {1, 1, false},     {720, 1280, true}};
    The::gameLogic->StartGame();
    script.KeyDown(KeyCode::UpArrow, korvel::ScriptedInput::Now());
    RunSeconds(0.5);
    korvel::Canvas& canvas = *The::gameUI->canvas;
    const korvel::RectTransform& place = *The::gameUI->hud->placeText->GetComponent<korvel::RectTransform>();
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        InputEvent resize;
        resize.type = InputEvent::Type::Resize;
        resize.width = size.width;
        resize.height = size.height;
        const float before = player().position.z;
        Send(resize);
        RunSeconds(0.75);
        EXPECT_EQ(State(), GameLogic::GameState::Gameplay);
        EXPECT_GT(player().position.z, before + 1.0f) << "still racing";
        EXPECT_TRUE(player().touching) << "the keys' finger went down again on the new screen";
        // The canvas spans the new screen and the HUD's place sits inside it, at its top.
        const korvel::Vector2 extent = canvas.size();
        EXPECT_NEAR(extent.x / extent.y, static_cast<float>(size.width) / static_cast<float>(size.height), 0.01f);
        if (!size.sensible) continue;
        const korvel::UiRect& at = place.rect();
        EXPECT_GE(at.x, -1.0f);
        EXPECT_LE(at.x + at.width, extent.x + 1.0f);
        EXPECT_LE(at.y + at.height, extent.y + 1.0f);
        EXPECT_GT(at.y, extent.y * 0.5f) << "the place stays in the upper half";
    }
}

}  // namespace
}  // namespace dashvale
