/*
 * Loads small game scenes in an in-process engine and checks how start-up behaves when no loading
 * scene has run first. A recording initializer writes each step into a journal that the scene
 * builder also writes to, so one vector shows both the order and the number of calls. The static
 * `GameInitializer::initialized` flag links the tests to the game: it starts false, the recorder's
 * last step sets it, and a later load of the scene is then expected to skip start-up.
 */
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ScopedGameConfig.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "save/Var.h"
#include "startup/GameInitializer.h"

namespace dashvale {
namespace {

class RecordingInitializer final : public GameInitializer {
public:
    explicit RecordingInitializer(std::vector<std::string>* journal) : journal_(journal) {}

    void ApplyData() override {}
    void InitializeGameBeforeLoading() override { journal_->push_back("before"); }
    void InitializeGameAfterLoading() override {
        journal_->push_back("after");
        // The reload half of the first test rests on this flag; left false, a second load would
        // have no sign that start-up is done.
        initialized = true;
    }
    void GatherAllLevels() override {}

private:
    std::vector<std::string>* journal_;
};

/// The game scene opened on its own, as a developer does, and then reloaded.
class GameStartupTest : public ::testing::Test {
protected:
    GameStartupTest() {
        GameInitializer::initialized = false;
        engine.scenes().Register("Game", [this](korvel::Engine& e) {
            e.CreateGameObject("Initializer")->AddComponent<RecordingInitializer>(&journal);
            e.CreateGameObject("GameLogic")->AddComponent<GameLogic>();
            // Comes last in the builder, so "before" and "after" ahead of it in the journal mean
            // both steps ran while the components were being added.
            journal.push_back("scene built");
        });
    }
    // The flag is static and outlives the fixture, so it is cleared again for whatever test runs
    // next in the process.
    ~GameStartupTest() override { GameInitializer::initialized = false; }

    korvel::LogCapture log;
    testing::ScopedGameConfig config;
    // Declared before the engine and so destroyed after it: the initializers inside the engine
    // hold a raw pointer to this vector.
    std::vector<std::string> journal;
    korvel::Engine engine;
};

TEST_F(GameStartupTest, WithoutTheLoadingSceneTheGameRunsBothStartUpStepsOnceBeforeAnyReload) {
    engine.scenes().LoadScene("Game");
    engine.Frame(0.02);
    ASSERT_TRUE(The::gameLogic);
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "after", "scene built"}));
    EXPECT_TRUE(GameInitializer::initialized);

    engine.scenes().LoadScene("Game");
    engine.Frame(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "after", "scene built", "scene built"}))
        << "a reload skips start-up";
}

TEST_F(GameStartupTest, WithoutAnyInitializerTheGameSaysSoAndStillStarts) {
    engine.scenes().Register("Bare",
                             [](korvel::Engine& e) { e.CreateGameObject("GameLogic")->AddComponent<GameLogic>(); });
    engine.scenes().LoadScene("Bare");
    // Two frames are needed: the scene is built at the end of the first and its components start
    // on the second.
    engine.Frame(0.02);
    engine.Frame(0.02);
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Error, "No game initializer"));
    ASSERT_TRUE(The::gameLogic);
    EXPECT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::MainMenu);
}

TEST_F(GameStartupTest, ASettingsFileThatIsALinkLoopDoesNotStopTheStart) {
    std::string pattern = (std::filesystem::temp_directory_path() / "dashvale-startup-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so `folder` may only be taken from `pattern` after
    // this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const std::filesystem::path settings = folder / Var::SettingsSaveData::FILE_NAME;
    // The link names itself, so resolving it never reaches a file and opening it fails with an
    // error other than "not found".
    std::filesystem::create_symlink(settings, settings);
    Var::SetDataFolder(folder);
    engine.scenes().Register("Bare",
                             [](korvel::Engine& e) { e.CreateGameObject("GameLogic")->AddComponent<GameLogic>(); });
    engine.scenes().LoadScene("Bare");
    engine.Frame(0.02);
    engine.Frame(0.02);
    // Both statics are put back before the ASSERT below, which leaves the test at once when it
    // fails.
    Var::SetDataFolder({});
    Var::settingsSaveData = Var::SettingsSaveData();

    ASSERT_TRUE(The::gameLogic);
    EXPECT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::MainMenu);
    EXPECT_TRUE(std::filesystem::is_symlink(settings)) << "what could not be read is left alone";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace dashvale
