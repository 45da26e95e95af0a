#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/GameSceneFixture.h"
#include "content/SceneNames.h"
#include "game/The.h"
#include "korvel/audio/AudioSystem.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"
#include "korvel/input/ScriptedInput.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "services/AudioManager.h"
#include "services/Vibration.h"
#include "ui/GameUI.h"
#include "ui/LevelScreenShots.h"
#include "ui/MenuScreen.h"

namespace dashvale::testing {

/// The real game scene with the pointer, a 540x960 screen and sound that keeps time without a device: for the
/// menus' rules that cross the save, the catalogue, the mixer and the race flow. The switches the screens
/// flip outlive a scene, so each test starts and ends with them as a fresh run has them.
class MenuSceneTest : public GameSceneTest {
protected:
    /// A player past the practice race, on stage 2 of the first environment, who has seen the rate-us screen.
    static constexpr const char* kPastPractice =
        R"({"saveVersion": "0.3", "levelPack": {"overallLevel": 1, "tutorialLevel": 1}, "environmentStageId": 1,
            "freshInstall": false, "showedRateUs": true})";

    void SetUp() override {
        GameSceneTest::SetUp();
        ResetSwitches();
        input.SetScreenSize(540, 960);
    }
    void TearDown() override {
        ResetSwitches();
        korvel::Time::timeScale = 1.0f;
        LevelScreenShots::takingScreenShots = false;
        GameSceneTest::TearDown();
    }
    static void ResetSwitches() {
        AudioManager::mute = false;
        Vibration::enabled = true;
    }

    /// Opens the game scene on `save` (a game save's text; empty: a first launch) and lets it settle.
    void StartGame(const std::string& save) {
        if (!save.empty()) WriteFile(GameFile(), save);
        engine.scenes().LoadScene(kGameScene);
        RunSeconds(0.5);
        ASSERT_TRUE(The::gameUI && The::gameLogic);
    }
    void RunSeconds(double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) engine.Frame(1.0 / 60.0);
    }
    /// Presses and releases on the middle of a UI element, through the real input path, and lets the press
    /// and the release be seen.
    void Tap(const korvel::Component& element) {
        korvel::Canvas& canvas = *The::gameUI->canvas;
        canvas.Layout();
        const korvel::Vector2 centre = element.GetComponent<korvel::RectTransform>()->rect().center();
        script.Tap(canvas.CanvasToScreen(centre), korvel::ScriptedInput::Now());
    }
    void Click(const korvel::Component& element) {
        Tap(element);
        RunSeconds(0.1);
    }
    template <class T>
    T& Screen() {
        T* screen = MenuScreen::FindMenuScreen<T>();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    korvel::Input input{engine};
    korvel::ScriptedInput script{input};
    korvel::AudioSystem audio{engine, korvel::AudioOptions{korvel::AudioOutput::None, {}}};
};

}  // namespace dashvale::testing
