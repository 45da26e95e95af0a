#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "content/screens/GameUiLayout.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"
#include "korvel/input/ScriptedInput.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "save/Var.h"
#include "startup/GameInitializer.h"
#include "ui/GameUI.h"
#include "ui/MenuScreen.h"

namespace dashvale::testing {

/// The game's whole interface as the game scene builds it, with the race flow beside it, in a headless
/// engine on a 540x960 screen and with a data folder of its own. The first frames have run: the main menu
/// is open.
class GameUiTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "dashvale-ui-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        Var::SetDataFolder(folder);
        Var::gameSaveData = Var::GameSaveData();
        GameInitializer::initialized = true;
        input.SetScreenSize(540, 960);
        BuildCatalogue();
        korvel::GameObject* flow = engine.CreateGameObject("GameLogic");
        flow->AddComponent<GameLogic>()->musicAudioSource = flow->AddComponent<korvel::AudioSource>();
        gameUI = BuildGameUi(engine);
        Run(0.1);
    }

    void TearDown() override {
        GameInitializer::initialized = false;
        korvel::Time::timeScale = 1.0f;
        Var::SetDataFolder({});
        Var::gameSaveData = Var::GameSaveData();
        MenuScreen::screens.clear();
        MenuScreen::currentMenu = nullptr;
        MenuScreen::activeScreen = nullptr;
        std::filesystem::remove_all(folder);
    }

    /// Runs before the interface is built; fixtures that need the catalogue fill it here.
    virtual void BuildCatalogue() {}

    void Run(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) engine.Frame(kFrame);
    }
    /// Presses and releases on the middle of a UI element, through the real input path.
    void Click(const korvel::Component& element) {
        korvel::Canvas& canvas = *gameUI->canvas;
        canvas.Layout();
        const korvel::Vector2 centre = element.GetComponent<korvel::RectTransform>()->rect().center();
        script.Tap(canvas.CanvasToScreen(centre), korvel::ScriptedInput::Now());
        Run(0.1);
    }
    template <class T>
    T& Screen() {
        T* screen = MenuScreen::FindMenuScreen<T>();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    GameLogic& logic() { return *The::gameLogic; }

    std::filesystem::path folder;
    korvel::LogCapture log;
    korvel::Engine engine;
    korvel::Input input{engine};
    korvel::ScriptedInput script{input};
    GameUI* gameUI = nullptr;
};

}  // namespace dashvale::testing
