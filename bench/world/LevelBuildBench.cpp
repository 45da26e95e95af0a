// What building a level costs the running game between races: `World::GenerateLevel` as the world calls it on
// its first frame (environment, track, scenery, palette, static batching), on the built-in catalogue. With a
// renderer that records frames the merged buffers of the static batches are copied as in a window; without one
// (a headless run) they are left until something draws.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "content/world/Flythrough.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/render/RenderSystem.h"
#include "platform/EngineSystems.h"
#include "save/Var.h"
#include "track/Track.h"
#include "world/World.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesAfterBuild = 30;  ///< more than the level has merged buffers

/// The game's engine systems and the fly-through scene of one level, with or without a renderer that records
/// frames. Past the last content set the rotation saves its queue, so the save needs a folder; a fresh one, so
/// every run builds the same levels.
struct LevelBuildRig {
    LevelBuildRig(int level, bool bonus, bool draws)
        : folder(FreshSaveFolder()), renderer{engine, nullptr, korvel::RenderSystem::Options{draws}} {
        dashvale::world::RegisterFlythroughScene(engine, {level, bonus});
    }

    static std::filesystem::path FreshSaveFolder() {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "dashvale-level-build-bench";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        dashvale::Var::SetDataFolder(folder);
        return folder;
    }

    std::filesystem::path folder;  ///< made and in use before the engine's systems read any save
    korvel::Engine engine;
    dashvale::EngineSystems systems{engine, dashvale::EngineSystemOptions{true, {}}};
    korvel::RenderSystem renderer;
};

void BM_GenerateLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const bool bonus = state.range(1) != 0;
    const bool draws = state.range(2) != 0;
    LevelBuildRig rig(level, bonus, draws);
    korvel::Engine& engine = rig.engine;
    // The first load builds the catalogues that live as long as the engine, as the game's start-up does.
    engine.scenes().LoadScene(dashvale::world::FlythroughSceneName());
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    std::size_t objects = 0;
    for (auto _ : state) {
        engine.scenes().LoadScene(dashvale::world::FlythroughSceneName());
        engine.Frame(kFrame);  // the scene loads,
        engine.Frame(kFrame);  // and the world builds the level on its first frame
        const dashvale::World* world = dashvale::The::world.Get();
        if (!world || !world->track) {
            state.SkipWithError("the level did not build");
            return;
        }
        state.SetIterationTime(world->lastBuildMilliseconds / 1000.0);
        objects = engine.objectCount();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.SetLabel(std::string(bonus ? "bonus level " : "level ") + std::to_string(level) +
                   (draws ? ", drawn" : ", headless"));
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

/// The frames between two races as the game runs them: the scene loading, the world building and first
/// drawing the level, and the frames after it, which make the copies of the merged buffers not drawn yet. The
/// time is the longest of those frames.
void BM_FramesBetweenRaces(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const bool draws = state.range(1) != 0;
    LevelBuildRig rig(level, false, draws);
    korvel::Engine& engine = rig.engine;
    engine.scenes().LoadScene(dashvale::world::FlythroughSceneName());
    for (int frame = 0; frame < kFramesAfterBuild; ++frame) engine.Frame(kFrame);
    double load = 0.0, build = 0.0, after = 0.0;
    for (auto _ : state) {
        engine.scenes().LoadScene(dashvale::world::FlythroughSceneName());
        auto started = std::chrono::steady_clock::now();
        engine.Frame(kFrame);
        load = Milliseconds(started);
        started = std::chrono::steady_clock::now();
        engine.Frame(kFrame);
        build = Milliseconds(started);
        after = 0.0;
        for (int frame = 0; frame < kFramesAfterBuild; ++frame) {
            started = std::chrono::steady_clock::now();
            engine.Frame(kFrame);
            after = std::max(after, Milliseconds(started));
        }
        state.SetIterationTime(std::max({load, build, after}) / 1000.0);
    }
    state.counters["loadFrameMs"] = load;
    state.counters["buildFrameMs"] = build;
    state.counters["laterFrameMaxMs"] = after;
    state.SetLabel("level " + std::to_string(level) + (draws ? ", drawn" : ", headless"));
}

BENCHMARK(BM_FramesBetweenRaces)
    ->ArgNames({"level", "drawn"})
    ->ArgsProduct({{12, 60}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_GenerateLevel)
    ->ArgNames({"level", "bonus", "drawn"})
    ->ArgsProduct({{0, 12, 60}, {0}, {0, 1}})
    ->ArgsProduct({{12}, {1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
