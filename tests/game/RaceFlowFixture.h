#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/ResourceManager.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/audio/AudioSystem.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "platform/NorvanSdk.h"
#include "racers/Opponent.h"
#include "racers/Player.h"
#include "racers/RaceLogic.h"
#include "save/SaveFixture.h"
#include "save/Var.h"
#include "startup/GameInitializer.h"
#include "vehicles/GameCamera.h"
#include "vehicles/PawnEffects.h"

namespace dashvale::testing {

/// A headless game scene with the race flow, a player and three opponents, a data folder of its own (saves and
/// analytics) and the SDK. Start-up counts as done, as after the loading scene.
class RaceFlowTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;
    static constexpr int kOpponents = 3;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "dashvale-flow-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        Var::SetDataFolder(folder);
        ResetStatics();
        sdk = std::make_unique<NorvanSdk>(NorvanSdk::Options{folder, {}, NorvanSdk::Ads::Instant});
        GameInitializer::initialized = true;
        engine.scenes().Register("Game", [this](korvel::Engine& e) { BuildScene(e); });
        engine.scenes().LoadScene("Game");
        Run(1);  // the scene is built at the end of the frame that asked for it
        Run(1);  // and starts on the next
    }

    void TearDown() override {
        GameInitializer::initialized = false;
        ResetStatics();
        Var::SetDataFolder({});
        korvel::Time::timeScale = 1.0f;
        std::filesystem::remove_all(folder);
    }

    static void ResetStatics() {
        Var::links = FakeLinks();
        Var::gameSaveData = Var::GameSaveData();
        Var::settingsSaveData = Var::SettingsSaveData();
        Var::firstRunInSession = true;
    }

    void BuildScene(korvel::Engine& e) {
        auto* resources = e.CreateGameObject("Managers")->AddComponent<ResourceManager>();
        resources->sounds.mainMenuLoop = std::make_shared<AudioGroup>();
        resources->sounds.mainMenuLoop->clipList.push_back(korvel::AudioClip::Create(
            "menu loop", std::vector<std::int16_t>(1000), 1, 1000));
        korvel::GameObject* flow = e.CreateGameObject("GameLogic");
        auto* music = flow->AddComponent<korvel::AudioSource>();
        music->loop = true;
        flow->AddComponent<GameLogic>()->musicAudioSource = music;
        e.CreateGameObject("Camera")->AddComponent<GameCamera>();
        auto* race = e.CreateGameObject("RaceLogic")->AddComponent<RaceLogic>();
        korvel::GameObject* playerObject = e.CreateGameObject("Player");
        auto* player = playerObject->AddComponent<Player>();
        player->effects = playerObject->AddComponent<PawnEffects>();
        race->pawns.push_back(player);
        for (int i = 0; i < kOpponents; ++i) {
            korvel::GameObject* object = e.CreateGameObject("Opponent");
            auto* opponent = object->AddComponent<Opponent>();
            opponent->racePlaceCanvas = e.CreateGameObject("NameLabel", object->transform());
            race->pawns.push_back(opponent);
            race->opponents.push_back(opponent);
        }
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    void RunSeconds(double seconds) { Run(static_cast<int>(std::lround(seconds / kFrame))); }

    GameLogic& logic() { return *The::gameLogic; }
    RaceLogic& race() { return *The::raceLogic; }
    Player& player() { return *The::player; }
    Opponent& opponent(int index) { return *race().opponents.at(static_cast<std::size_t>(index)); }

    /// Gives the player `place` and the opponents the other places in order.
    /// The progress follows the places, so the standings that run every 0.1 s agree with them.
    void SetPlaces(int place) {
        auto give = [](Pawn& pawn, int at) {
            pawn.racePosition = at;
            pawn.raceProgress = 1.0f - 0.1f * static_cast<float>(at);
        };
        give(player(), place);
        int next = 1;
        for (int i = 0; i < kOpponents; ++i, ++next) {
            if (next == place) ++next;
            give(opponent(i), next);
        }
    }

    /// What the player's finish routine does: the finish, then the throw window closing a frame later.
    void FinishRace() {
        logic().LevelFinished();
        Run(1);
        logic().finishThrowTime = false;
        RunSeconds(0.3);
    }

    /// The analytics events written so far, in order.
    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream file(folder / AnalyticsLog::FILE_NAME);
        for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    std::filesystem::path folder;
    korvel::LogCapture log;
    std::unique_ptr<NorvanSdk> sdk;
    korvel::Engine engine;
    korvel::AudioSystem audio{engine, korvel::AudioOptions{korvel::AudioOutput::None, {}}};
};

}  // namespace dashvale::testing
