// What a view down a built level costs to draw: objects in the scene, renderers and draw calls after static
// batching and piece culling, seen from points along the track, and the CPU time of one such frame.

#include <benchmark/benchmark.h>

#include <string>

#include "content/world/Flythrough.h"
#include "content/world/FlythroughCamera.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/render/RenderSystem.h"
#include "platform/EngineSystems.h"
#include "track/Track.h"
#include "world/World.h"

namespace {

constexpr double kFrame = 1.0 / 120.0;

struct Level {
    korvel::Engine engine;
    dashvale::EngineSystems systems{engine, dashvale::EngineSystemOptions{true, {}}};
    korvel::RenderSystem renderer{engine, nullptr, korvel::RenderSystem::Options{true}};
    dashvale::world::FlythroughCamera* camera = nullptr;
    float length = 0.0f;

    Level(int level, bool bonus) {
        dashvale::world::RegisterFlythroughScene(engine, {level, bonus});
        engine.scenes().LoadScene(dashvale::world::FlythroughSceneName());
        engine.Frame(kFrame);  // the world builds the level on its first frame
        engine.Frame(kFrame);
        camera = engine.FindObjectOfType<dashvale::world::FlythroughCamera>();
        const dashvale::World* world = dashvale::The::world.Get();
        length = world && world->track ? world->track->length : 0.0f;
    }

    /// Puts the camera `fraction` of the way down and draws a frame there.
    void ViewFrom(float fraction) {
        camera->speed = 0.0f;
        camera->distance = fraction * length;
        engine.Frame(kFrame);
    }
};

void BM_ViewAlongLevel(benchmark::State& state) {
    const int levelNumber = static_cast<int>(state.range(0));
    const bool bonus = state.range(1) != 0;
    Level level(levelNumber, bonus);
    if (!level.camera || level.length <= 0.0f) {
        state.SkipWithError("the level did not build");
        return;
    }
    const float fraction = static_cast<float>(state.range(2)) / 100.0f;
    level.ViewFrom(fraction);
    for (auto _ : state) level.engine.Frame(kFrame);
    const korvel::RenderSystem::Stats& stats = level.renderer.stats();
    state.counters["objects"] = static_cast<double>(level.engine.objectCount());
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["batchedDrawCalls"] = stats.batchedDrawCalls;
    state.counters["renderersDrawn"] = stats.renderersDrawn;
    state.counters["triangles"] = stats.triangles;
    state.counters["trackLength"] = level.length;
    state.SetLabel(std::string(bonus ? "bonus level " : "level ") + std::to_string(levelNumber) + " at " +
                   std::to_string(state.range(2)) + "%");
}

BENCHMARK(BM_ViewAlongLevel)
    ->ArgNames({"level", "bonus", "percent"})
    ->ArgsProduct({{0, 12, 60}, {0}, {5, 35, 65, 95}})
    ->ArgsProduct({{5}, {1}, {5, 50, 95}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
