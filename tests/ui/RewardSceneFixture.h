#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/GameSceneFixture.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"
#include "korvel/input/ScriptedInput.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "racers/Player.h"
#include "save/Var.h"
#include "ui/ChestGameScreen.h"
#include "ui/GameUI.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/MenuScreen.h"

namespace dashvale::testing {

/// The real game scene with a 540x960 screen and a scripted finger, for playing through the results and the
/// chest game as a player does: the save is written first, the scene loads it, a race is carried over the
/// finish line in a chosen place, and buttons are pressed through the real input path. Time runs on the
/// engine's clock only.
class RewardSceneTest : public GameSceneTest {
protected:
    static constexpr double kFrame = 1.0 / 30.0;
    static constexpr double kPatience = 30.0;  ///< s of game time a step may take before the test gives up

    void SetUp() override {
        GameSceneTest::SetUp();
        input.SetScreenSize(540, 960);
        // Past the practice race and the tutorials, so every result pays.
        pack.tutorialLevel = 3;
        pack.allTutorialsFinished = true;
        pack.overallLevel = 4;
    }
    void TearDown() override {
        MenuScreen::screens.clear();
        MenuScreen::currentMenu = nullptr;
        MenuScreen::activeScreen = nullptr;
        GameSceneTest::TearDown();
    }

    /// Writes the save as set up, with `pack` and `bonusLevel` (a won race may have moved them on), then opens
    /// the game scene on it.
    void OpenGame() {
        Var::gameSaveData.levelPack = pack;
        Var::gameSaveData.transitionLevelActive = bonusLevel;
        Var::gameSaveData.Save();
        engine.scenes().LoadScene("Game");
        RunFor(0.1);
        ASSERT_TRUE(The::gameLogic);
        ASSERT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::MainMenu);
    }
    /// Races a moment and carries the player over the finish line in `place`; the results open.
    void FinishRace(int place) {
        The::gameLogic->StartGame();
        RunFor(0.5);
        Player& player = *The::player;
        player.SetRacePosition(place, true);
        player.CrossFinishline();
        RunFor(0.1);
        ASSERT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::LevelComplete);
    }
    void RunFor(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) engine.Frame(kFrame);
    }
    /// Runs frames until `done` holds; false (and the test fails) when it does not within `kPatience`.
    bool RunUntil(const std::function<bool()>& done, const std::string& what) {
        for (double t = 0.0; t < kPatience; t += kFrame) {
            if (done()) return true;
            engine.Frame(kFrame);
        }
        ADD_FAILURE() << "gave up waiting for " << what;
        return false;
    }
    static bool Usable(const korvel::Button* button) {
        return button && button->interactable && button->gameObject()->activeInHierarchy();
    }
    static bool Shown(const korvel::Component* component) {
        return component && component->gameObject()->activeInHierarchy();
    }
    static bool Shown(const korvel::GameObject* object) { return object && object->activeInHierarchy(); }
    /// Waits until the button can be pressed, then presses and releases on its middle.
    bool Press(const korvel::Button* button, const std::string& what) {
        if (!RunUntil([button] { return Usable(button); }, what)) return false;
        korvel::Canvas& canvas = *The::gameUI->canvas;
        canvas.Layout();
        const korvel::Vector2 centre = button->GetComponent<korvel::RectTransform>()->rect().center();
        script.Tap(canvas.CanvasToScreen(centre), korvel::ScriptedInput::Now());
        RunFor(0.1);
        return true;
    }
    /// The gem phase, its double-gems offer taken or turned down, on to the experience phase.
    void PassGemPhase(bool takeDouble) {
        LevelCompleteScreen& results = Results();
        if (takeDouble) {
            ASSERT_TRUE(Press(results.doubleButton.Get(), "the double-gems offer"));
        } else {
            ASSERT_TRUE(Press(results.doubleNoThanksButton.Get(), "the way out of the double-gems offer"));
        }
        ASSERT_TRUE(RunUntil([&] { return results.xpSequenceShown; }, "the experience phase"));
    }
    /// Waits for the end of the experience fill: the continue button, or the reward offer.
    void WaitForExperience() {
        LevelCompleteScreen& results = Results();
        RunUntil([&] { return Usable(results.continueButton.Get()) || Usable(results.getRewardButton.Get()); },
                 "the end of the experience phase");
    }
    /// Finishes a race with three keys in the save, passes the results and lets the chest game's grid appear.
    void EnterChestGame() {
        Var::gameSaveData.keyCount = 3;
        OpenGame();
        FinishRace(2);
        PassGemPhase(false);
        WaitForExperience();
        ASSERT_TRUE(Press(Results().continueButton.Get(), "the results' continue"));
        ChestGameScreen& chests = Chests();
        ASSERT_TRUE(chests.IsOpen());
        ASSERT_TRUE(Press(chests.getRewardButton.Get(), "the chest game's start"));
        ASSERT_TRUE(RunUntil([&] { return chests.canOpenChests; }, "the grid"));
    }
    LevelCompleteScreen& Results() { return *MenuScreen::FindMenuScreen<LevelCompleteScreen>(); }
    ChestGameScreen& Chests() { return *MenuScreen::FindMenuScreen<ChestGameScreen>(); }
    /// The scene reloads for the next race once the closing fade has run.
    bool NextRaceLoads() {
        const GameLogic* before = The::gameLogic.Get();
        return RunUntil([before] { return The::gameLogic && The::gameLogic.Get() != before; }, "the next race's scene");
    }

    Var::LevelPack pack;
    bool bonusLevel = false;
    korvel::Input input{engine};
    korvel::ScriptedInput script{input};
};

}  // namespace dashvale::testing
