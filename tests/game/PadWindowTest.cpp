// A game controller in a real window (run under Xvfb): SDL's own virtual controller stands in for a pad
// plugged in while the game runs, so its arrival, buttons, sticks and removal take the path a real one takes,
// through SDL's event queue and the device, into the game scene as the game builds it.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "content/BootScenes.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/app/SdlDevice.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/FocusNavigator.h"
#include "racers/Player.h"
#include "save/SaveFixture.h"
#include "startup/GameInitializer.h"
#include "ui/MenuScreen.h"

namespace dashvale {
namespace {

using State = GameLogic::GameState;

class PadWindowTest : public testing::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        if (!device.Open(korvel::WindowSettings{270, 480, "pad test"})) {
            GTEST_SKIP() << "no window (run under xvfb-run)";
        }
        device.SetInputSink(&input);
        input.SetScreenSize(device.drawableWidth(), device.drawableHeight());
        GameInitializer::initialized = false;
        RegisterScenes(engine);
        engine.scenes().LoadScene("Game");
        ASSERT_TRUE(RunUntil([] { return The::gameLogic && The::gameLogic->CurrentGameState() == State::MainMenu; },
                             600));
    }
    void TearDown() override {
        if (pad) SDL_JoystickClose(pad);
        if (padIndex >= 0) SDL_JoystickDetachVirtual(padIndex);
        device.SetInputSink(nullptr);
        GameInitializer::initialized = false;
        korvel::Time::timeScale = 1.0f;
        MenuScreen::screens.clear();
        MenuScreen::currentMenu = nullptr;
        MenuScreen::activeScreen = nullptr;
        SaveTest::TearDown();
    }

    /// Frames of the game as the app runs them, on a fixed step so the run repeats on a busy machine.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            device.PollEvents();
            engine.Frame(1.0 / 60.0);
        }
    }
    bool RunUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    void PlugIn() {
        SDL_VirtualJoystickDesc described{};
        described.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        described.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        described.naxes = SDL_CONTROLLER_AXIS_MAX;
        described.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        described.name = "Virtual pad";
        padIndex = SDL_JoystickAttachVirtualEx(&described);
        ASSERT_GE(padIndex, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(padIndex);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(pad, button, down ? 1 : 0);
        Frames(3);
    }
    void Press(SDL_GameControllerButton button) {
        Button(button, true);
        Button(button, false);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(pad, axis, value);
        Frames(2);
    }
    State GameState() const { return The::gameLogic->CurrentGameState(); }

    korvel::SdlDevice device;
    korvel::Engine engine;
    korvel::Input input{engine};
    korvel::FocusNavigator navigator{engine};
    korvel::RenderSystem renderer{engine, nullptr};  // the window is for its events; nothing is drawn
    SDL_Joystick* pad = nullptr;
    int padIndex = -1;
};

TEST_F(PadWindowTest, APadPluggedInAtTheMenuPlaysARaceToTheResultsAndLetsGoWhenUnplugged) {
    PlugIn();
    ASSERT_TRUE(RunUntil([&] { return input.padCount() == 1; }, 60)) << "the arrival reaches the game";
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Info, "Game controller plugged in: Virtual pad"));

    Press(SDL_CONTROLLER_BUTTON_A);  // shows the focus
    ASSERT_NE(navigator.focused(), nullptr);
    EXPECT_EQ(navigator.focused()->gameObject()->name, "Play");
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(GameState(), State::Gameplay);

    // The right trigger is the throttle; the stick leans a little to the right and back.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 16000);
    Frames(20);
    EXPECT_TRUE(The::player->touching);
    EXPECT_GT(The::player->directionTarget, 5.0f);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    ASSERT_TRUE(RunUntil([&] { return GameState() == State::LevelComplete; }, 60 * 120)) << "to the finish";
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);

    // The results: the focus has followed to their button; A goes on to the next race's menu.
    ASSERT_TRUE(RunUntil([&] { return navigator.focusShown(); }, 120));
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(RunUntil([&] { return The::gameLogic && GameState() == State::MainMenu; }, 600)) << "a new menu";

    // Unplugged with A held: the game hears A let go, and no pad is left.
    Button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(input.GetPadButton(korvel::PadButton::A));
    SDL_JoystickClose(pad);
    pad = nullptr;
    SDL_JoystickDetachVirtual(padIndex);
    padIndex = -1;
    ASSERT_TRUE(RunUntil([&] { return input.padCount() == 0; }, 60));
    EXPECT_FALSE(input.GetPadButton(korvel::PadButton::A));
}

}  // namespace
}  // namespace dashvale
