/*
 * Plays one long session through the interface and, after each frame, compares the layout that
 * each canvas keeps with one computed afresh. A row of the table starts one change, such as a
 * press, a new game state or a turned window, and RunComparing steps the frames and compares. The
 * rows share one interface and depend on their order: the release needs the press before it, and
 * the coin effect needs the race. A kept layout goes stale when it misses a change, so the rows
 * cover many kinds of change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameUiFixture.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/FullLayout.h"
#include "ui/InGameScreen.h"

namespace dashvale::testing {
namespace {

using GameState = GameLogic::GameState;

/// The whole interface through the game's own flow: after every frame of every step, each canvas's kept
/// layout must equal a layout from scratch, for every rectangle game code can read and every drawn element.
class InterfaceLayoutTest : public GameUiTest {
protected:
    // Calls everyFrame before the engine's frame, so whatever it changes must already be in the
    // layout that this frame leaves behind.
    void RunComparing(const std::string& what, double seconds, const std::function<void(int)>& everyFrame) {
        int frame = 0;
        // Stops at the first mismatch. HasFailure stays true for the rest of the test, so later
        // rows run no frames and the report stays with the first step and frame that went wrong.
        for (double t = 0.0; t < seconds && !HasFailure(); t += kFrame, ++frame) {
            if (everyFrame) everyFrame(frame);
            engine.Frame(kFrame);
            // Looked up again for each frame, so canvases that a step adds or removes are taken
            // into account.
            for (korvel::Canvas* canvas : engine.FindObjectsOfType<korvel::Canvas>()) {
                korvel::testing::FullLayout::Expect(
                    *canvas, what + ", frame " + std::to_string(frame) + ", canvas " + canvas->gameObject()->name);
            }
        }
    }
    /// The first button that takes presses on the open screen, and its middle in screen pixels.
    korvel::RectTransform* SomeButton(korvel::Vector2& at) {
        // Brings the rectangles up to date before they are read, as the press must hit the button
        // where it is now.
        korvel::Canvas& canvas = *gameUI->canvas;
        canvas.Layout();
        for (const korvel::CanvasLayout::Node& node : canvas.laidOut()) {
            const auto* button = node.rect->GetComponent<korvel::Button>();
            // A pressedScale below 1 means that the button shrinks under a press, which the test
            // needs in order to see that its press arrived.
            if (button && button->interactable && button->pressedScale < 1.0f) {
                at = canvas.CanvasToScreen(node.rect->rect().center());
                return node.rect;
            }
        }
        // Callers get null and an untouched position, and the recorded failure keeps RunComparing
        // from running further frames.
        ADD_FAILURE() << "no button to press";
        return nullptr;
    }
};

TEST_F(InterfaceLayoutTest, TheKeptLayoutIsAFullLayoutThroughEveryScreen) {
    // Shared between the steps through their captures: the press fills in both, the release starts
    // from the same point, and the check after the row reads the button.
    korvel::Vector2 held(0.0f);
    korvel::RectTransform* pressed = nullptr;
    // Moves the race's progress bar a little each frame, as a running race does: 0.05 at frame 0,
    // 0.35 at frame 10. The frame number starts from 0 in each row.
    const auto progress = [&](int frame) {
        if (korvel::Image* bar = gameUI->hud->progressBar.Get()) bar->fillAmount = 0.05f + 0.03f * static_cast<float>(frame);
    };
    const struct {
        const char* what;
        std::function<void()> step;
        std::function<void(int)> everyFrame;  ///< what the game does each frame meanwhile
        double seconds;
    } cases[] = {
        {"the main menu idles", [] {}, nullptr, 0.5},
        {"a button is pressed and held",
         [&] {
             pressed = SomeButton(held);
             script.Press(held, korvel::ScriptedInput::Now());
         },
         nullptr, 0.3},
        {"and let go elsewhere", [&] { script.Release(held + korvel::Vector2(400.0f), korvel::ScriptedInput::Now()); },
         nullptr, 0.3},
        {"a race starts", [&] { gameUI->GameStateSwitched(GameState::Gameplay); }, nullptr, 1.0},
        {"the race goes on", [] {}, progress, 0.5},
        {"a coin effect pops", [&] { Screen<InGameScreen>().CreateCurrencyAddEffect(12.9, CurrencyType::Coins); },
         progress, 0.6},
        {"the counter hides", [&] { gameUI->HideCurrency(true); }, nullptr, 0.3},
        {"and comes back", [&] { gameUI->UnhideCurrency(true); }, nullptr, 0.3},
        {"the window turns landscape", [&] { input.SetScreenSize(960, 540); }, progress, 0.2},
        {"and portrait again", [&] { input.SetScreenSize(540, 960); }, nullptr, 0.2},
        {"the race is won", [&] { gameUI->GameStateSwitched(GameState::LevelComplete); }, nullptr, 2.0},
        {"the race is lost", [&] { gameUI->GameStateSwitched(GameState::GameOver); }, nullptr, 0.5},
        {"the shop opens", [&] { gameUI->GameStateSwitched(GameState::Shop); }, nullptr, 0.8},
        {"its list is dragged and let go",
         [&] {
             // The drag takes 0.3 s of the row's 1.0 s, so the comparison also covers the list
             // after it has been let go.
             script.Drag(korvel::Vector2(270.0f, 600.0f), korvel::Vector2(270.0f, 300.0f), korvel::ScriptedInput::Now(),
                         0.3);
         },
         nullptr, 1.0},
        {"back to the main menu", [&] { gameUI->GameStateSwitched(GameState::MainMenu); }, nullptr, 0.8},
        {"a tap on the menu", [&] { script.Tap(SomeButton(held) ? held : held, korvel::ScriptedInput::Now()); },
         nullptr, 1.0},
    };
    for (const auto& c : cases) {
        c.step();
        RunComparing(c.what, c.seconds, c.everyFrame);
        // The button stays set for the later rows, so the row is picked by its name, with a
        // std::string because == on two char pointers would compare addresses. The dip is read
        // here while the button is still held; the next row lets go.
        if (pressed && c.what == std::string("a button is pressed and held")) {
            EXPECT_LT(pressed->feedbackScale(), 1.0f) << "the press reached a button, so its dip was laid out";
        }
    }
}

}  // namespace
}  // namespace dashvale::testing
