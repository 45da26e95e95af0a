// What building a level costs: the whole track (pieces, skins, contents, spawners, racers) for a few levels and
// the bonus level, headless and without the world, with the objects and renderers it leaves in the scene.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "catalogue/ResourceManager.h"
#include "content/track/TrackCatalogue.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/render/Renderer.h"
#include "racers/RaceLogic.h"
#include "save/Var.h"
#include "track/Track.h"

namespace {

void BM_BuildLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const bool bonus = state.range(1) != 0;
    // Past the last content set the rotation saves its queue, so the save needs a folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "dashvale-track-bench";
    std::filesystem::create_directories(folder);
    dashvale::Var::SetDataFolder(folder);
    korvel::Engine engine;
    auto* resources = engine.CreateGameObject("Managers")->AddComponent<dashvale::ResourceManager>();
    dashvale::The::resources = resources;
    dashvale::track::AddTrackCatalogue(engine, *resources);
    auto* race = engine.CreateGameObject("RaceLogic")->AddComponent<dashvale::RaceLogic>();
    dashvale::The::raceLogic = race;
    dashvale::Var::GameSaveData& save = dashvale::Var::gameSaveData;
    save.levelPack.allTutorialsFinished = true;
    save.levelPack.overallLevel = level;
    save.levelPack.basicLevel = level;
    save.transitionLevelActive = bonus;

    std::size_t objects = 0, renderers = 0;
    float length = 0.0f;
    for (auto _ : state) {
        auto* track = engine.CreateGameObject("Track")->AddComponent<dashvale::Track>();
        track->Initialize();
        state.PauseTiming();
        objects = engine.objectCount();
        renderers = track->GetComponentsInChildren<korvel::Renderer>(true).size();
        length = track->length;
        engine.Destroy(track->gameObject());
        race->pawns.clear();
        race->opponents.clear();
        race->hiddenOpponents.clear();
        engine.Frame(0.0);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["renderers"] = static_cast<double>(renderers);
    state.counters["trackLength"] = length;
    state.SetLabel(std::string(bonus ? "bonus level " : "level ") + std::to_string(level));
    dashvale::The::resources = nullptr;
    dashvale::The::raceLogic = nullptr;
    dashvale::The::player = nullptr;
}

BENCHMARK(BM_BuildLevel)
    ->ArgNames({"level", "bonus"})
    ->Args({0, 0})
    ->Args({12, 0})
    ->Args({60, 0})
    ->Args({12, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
