// What a view down a built level costs to draw: objects in the scene, renderers and draw calls after static
// batching and piece culling, seen from points along the track, and the CPU time of one such frame.

#include <benchmark/benchmark.h>

#include <string>

#include "BuiltLevel.h"

namespace {

using dashvale::bench::kFrame;

/// Puts the camera `fraction` of the way down and draws a frame there.
void ViewFrom(dashvale::bench::BuiltLevel& level, float fraction) {
    level.camera->speed = 0.0f;
    level.camera->distance = fraction * level.length;
    level.engine.Frame(kFrame);
}

void BM_ViewAlongLevel(benchmark::State& state) {
    const int levelNumber = static_cast<int>(state.range(0));
    const bool bonus = state.range(1) != 0;
    dashvale::bench::BuiltLevel level(levelNumber, bonus, true);
    if (!level.camera || level.length <= 0.0f) {
        state.SkipWithError("the level did not build");
        return;
    }
    const float fraction = static_cast<float>(state.range(2)) / 100.0f;
    ViewFrom(level, fraction);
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
