// Twelve scripted racers on a generated level with the physics world: every ground, wall and wheel ray,
// every contact. First one physics step of the field, per pawn; then a whole race from the start line until
// every racer has crossed the finish (or ten minutes of game time are up), as a multiple of real time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <filesystem>
#include <memory>
#include <vector>

#include "catalogue/ResourceManager.h"
#include "content/demo/ScriptedDriver.h"
#include "content/track/TrackCatalogue.h"
#include "content/vehicles/PawnLooks.h"
#include "content/vehicles/RacerKit.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/PhysicsWorld.h"
#include "props/Prop.h"
#include "racers/Opponent.h"
#include "racers/RaceLogic.h"
#include "save/Var.h"
#include "startup/GameInitializer.h"
#include "track/PathNode.h"
#include "track/StartTrackPiece.h"
#include "track/Track.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnSkin.h"
#include "world/World.h"

namespace dashvale {
namespace {

constexpr int kRacers = 12;
constexpr float kStep = 0.02f;  ///< s, the game's physics step
constexpr float kRaceTimeLimit = 600.0f;  ///< s of game time before a stuck race is given up

using Style = demo::ScriptedDriver::Style;

/// A generated default level in a headless engine with physics, its own racers removed and twelve bare
/// pawns with the real racer kit, each with a scripted driver, on the start grid.
class GeneratedRace {
public:
    GeneratedRace() {
        korvel::Log::SetMinimumLevel(korvel::LogLevel::Warning);
        folder_ = std::filesystem::temp_directory_path() / "dashvale-race-bench";
        std::filesystem::create_directories(folder_);
        Var::SetDataFolder(folder_);
        Var::gameSaveData = Var::GameSaveData();
        Var::gameSaveData.levelPack.allTutorialsFinished = true;
        korvel::Time::fixedDeltaTime = kStep;
        GameInitializer::initialized = true;

        resources_ = engine_.CreateGameObject("Managers")->AddComponent<ResourceManager>();
        The::resources = resources_;
        track::AddTrackCatalogue(engine_, *resources_);
        content::FillPawnLooks(engine_, *resources_);
        logic_ = engine_.CreateGameObject("GameLogic")->AddComponent<GameLogic>();
        logic_->groundLayers = korvel::LayerBit(Prop::LAYER);
        race_ = engine_.CreateGameObject("RaceLogic")->AddComponent<RaceLogic>();
        The::raceLogic = race_;
        korvel::GameObject* worldObject = engine_.CreateGameObject("World");
        worldObject->SetActive(false);  // hands out the track only
        world_ = worldObject->AddComponent<World>();
        The::world = world_;
        track_ = engine_.CreateGameObject("Track")->AddComponent<Track>();
        world_->track = track_;
        track_->Initialize();
        DropBuiltRacers();
        engine_.Frame(kStep);  // the race flow opens its menu
        logic_->currentGameState = GameLogic::GameState::Gameplay;
        SpawnRacers();
        engine_.Frame(kStep);
    }

    ~GeneratedRace() {
        The::world = nullptr;
        The::raceLogic = nullptr;
        The::resources = nullptr;
        The::player = nullptr;
        GameInitializer::initialized = false;
        Var::SetDataFolder({});
    }

    korvel::Engine& engine() { return engine_; }
    const std::vector<Pawn*>& pawns() const { return pawns_; }
    bool AllFinished() const {
        for (const Pawn* pawn : pawns_) {
            if (!pawn->raceFinished) return false;
        }
        return true;
    }
    int Finished() const {
        int count = 0;
        for (const Pawn* pawn : pawns_) count += pawn->raceFinished ? 1 : 0;
        return count;
    }
    /// Back to the start line, so a long measurement keeps the field racing over the same level.
    void Rewind() {
        for (Pawn* pawn : pawns_) Place(*pawn, slot_[pawn]);
    }

private:
    void DropBuiltRacers() {
        for (const korvel::Ref<Pawn>& pawn : race_->pawns) {
            if (pawn) engine_.Destroy(pawn->gameObject());
        }
        for (const korvel::Ref<Opponent>& waiting : race_->hiddenOpponents) {
            if (waiting) engine_.Destroy(waiting->gameObject());
        }
        race_->pawns.clear();
        race_->opponents.clear();
        race_->hiddenOpponents.clear();
        The::player = nullptr;
    }

    void SpawnRacers() {
        korvel::GameObject* root = engine_.CreateTemplate("BenchRacer");
        engine_.CreateGameObject("GraphicsHolder", root->transform());
        auto* bare = root->AddComponent<Pawn>();
        bare->graphicsHolder = root->transform()->Find("GraphicsHolder");
        content::EquipRacer(engine_, *bare);
        const Style styles[] = {Style::Weave, Style::CeilingRun, Style::RampSeeker};
        for (int i = 0; i < kRacers; ++i) {
            Pawn* pawn = track_->SpawnPawn(bare, track_->transform()->position(), track_->transform()->rotation());
            pawn->SetTeamSkin(resources_->teamSkins[static_cast<std::size_t>(i) % resources_->teamSkins.size()].get());
            pawn->SetSkin(resources_->allSkins[static_cast<std::size_t>(i) % resources_->allSkins.size()].get());
            auto* driver = pawn->gameObject()->AddComponent<demo::ScriptedDriver>();
            driver->pawn = pawn;
            driver->style = styles[i % 3];
            driver->side = i % 2 ? -1.0f : 1.0f;
            driver->phase = static_cast<float>(i) * 0.7f;
            slot_[pawn] = i;
            Place(*pawn, i);
            pawn->driving = true;
            pawns_.push_back(pawn);
        }
    }

    void Place(Pawn& pawn, int slot) {
        const StartTrackPiece* start = track_->startPiece.Get();
        const auto& spots = start->spawnPoints;
        const korvel::Transform* spot = spots[static_cast<std::size_t>(slot) % spots.size()].Get();
        pawn.transform()->SetPosition(spot->position());
        pawn.AutoSetPositionInTrack(*track_->FirstPiece(), spot->position());
        pawn.position.x = static_cast<float>(slot % 4) * 3.0f - 4.5f;
        pawn.position.z += static_cast<float>(slot / 4) * 6.0f;
        pawn.velocity = korvel::Vector3(0.0f);
        pawn.raceFinished = false;
    }

    korvel::Engine engine_;
    korvel::PhysicsWorld physics_{engine_};  // after the engine: it must go first
    std::filesystem::path folder_;
    ResourceManager* resources_ = nullptr;
    GameLogic* logic_ = nullptr;
    RaceLogic* race_ = nullptr;
    World* world_ = nullptr;
    Track* track_ = nullptr;
    std::vector<Pawn*> pawns_;
    std::map<const Pawn*, int> slot_;
};

// One physics step of the whole field: the pawns' own steps, their drivers, the ray casts and contacts and
// the physics world's step with the racers' bodies; reported per pawn.
void BM_GeneratedLevelStepPerPawn(benchmark::State& state) {
    GeneratedRace race;
    for (auto _ : state) {
        race.engine().Frame(kStep);
        if (race.Finished() > kRacers / 2) {
            state.PauseTiming();
            race.Rewind();
            state.ResumeTiming();
        }
    }
    state.counters["per_pawn_step"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kRacers), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GeneratedLevelStepPerPawn)->Unit(benchmark::kMicrosecond);

// The whole race, start line to the last racer over the finish, headless and as fast as it goes.
void BM_WholeRaceRealTimeFactor(benchmark::State& state) {
    double simulated = 0.0, wall = 0.0;
    int finished = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto race = std::make_unique<GeneratedRace>();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        float seconds = 0.0f;
        while (!race->AllFinished() && seconds < kRaceTimeLimit) {
            race->engine().Frame(kStep);
            seconds += kStep;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        simulated += seconds;
        finished = race->Finished();
        state.PauseTiming();
        race.reset();
        state.ResumeTiming();
    }
    state.counters["race_seconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["finished"] = finished;
}
BENCHMARK(BM_WholeRaceRealTimeFactor)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace dashvale
