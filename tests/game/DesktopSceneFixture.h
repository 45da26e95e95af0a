/*
 * Loads the Game scene with input, focus navigation, text scale and accessibility options around
 * the engine, and gives tests short ways to press keys, send events and pass time. Key and Send
 * step frames themselves, so the input has been handled when they return. Time and MenuScreen keep
 * static state, which TearDown resets so that it does not reach the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "accessibility/AccessibilityOptions.h"
#include "content/GameSceneFixture.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"
#include "korvel/input/ScriptedInput.h"
#include "korvel/ui/FocusNavigator.h"
#include "korvel/ui/UiSettings.h"
#include "racers/Player.h"
#include "ui/MenuScreen.h"

namespace dashvale::testing {

/// The real game scene, built by the game's own builder, with what the desktop app adds beside the engine:
/// input, the focus navigation, the reader's text scale and the accessibility options. The main menu is up.
class DesktopSceneTest : public GameSceneTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        GameSceneTest::SetUp();
        input.SetScreenSize(540, 960);
        // Made before the scene loads, so the options already exist while it is built.
        accessibility = std::make_unique<AccessibilityOptions>(engine, folder, &ui);
        engine.scenes().LoadScene("Game");
        Run(3);
        // A fatal failure here makes GoogleTest skip the test body, so State() is not called on a
        // missing game logic.
        ASSERT_TRUE(The::gameLogic);
        ASSERT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::MainMenu);
    }
    void TearDown() override {
        korvel::Time::timeScale = 1.0f;
        MenuScreen::screens.clear();
        MenuScreen::currentMenu = nullptr;
        MenuScreen::activeScreen = nullptr;
        GameSceneTest::TearDown();
    }

    void RunSeconds(double seconds) {
        // Rounds up to whole frames: 0.02 s is 1.2 frames and runs two, while 0 runs none.
        for (double t = 0.0; t < seconds; t += kFrame) engine.Frame(kFrame);
    }
    void Key(korvel::KeyCode key) {
        // Held for about three frames, and the run below lasts about nine, so the release is
        // handled too.
        script.HoldKey(key, korvel::ScriptedInput::Now(), 0.05);
        RunSeconds(0.15);
    }
    void Send(korvel::InputEvent event) {
        input.Push(event);
        Run(1);
    }
    static korvel::InputEvent Window(korvel::InputEvent::Type type) {
        korvel::InputEvent event;
        event.type = type;
        return event;
    }
    static korvel::InputEvent Stick(korvel::PadAxis axis, float value) {
        korvel::InputEvent event;
        event.type = korvel::InputEvent::Type::PadAxisMotion;
        event.axis = axis;
        event.value = value;
        return event;
    }
    GameLogic::GameState State() const { return The::gameLogic->CurrentGameState(); }
    Player& player() { return *The::player; }

    // The order matters: the scripted input is built on this object, and members are constructed
    // from top to bottom.
    korvel::Input input{engine};
    korvel::ScriptedInput script{input};
    korvel::FocusNavigator navigator{engine};
    korvel::UiSettings ui{engine};
    std::unique_ptr<AccessibilityOptions> accessibility;
};

}  // namespace dashvale::testing
