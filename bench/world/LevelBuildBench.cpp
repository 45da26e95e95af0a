// The level build the running game does before every race: World::GenerateLevel (the track and its contents,
// the environment, the background props, the palette and the static batching), on the game's own world. The
// level it replaces is destroyed between builds, outside the timing, as the scene reload does in the game.

#include <benchmark/benchmark.h>

#include <string>

#include "BuiltLevel.h"

namespace {

void BM_WorldGenerateLevel(benchmark::State& state) {
    const int levelNumber = static_cast<int>(state.range(0));
    const bool bonus = state.range(1) != 0;
    dashvale::bench::BuiltLevel level(levelNumber, bonus, false);
    if (!level.world || level.length <= 0.0f) {
        state.SkipWithError("the level did not build");
        return;
    }
    for (auto _ : state) {
        level.world->GenerateLevel();
        state.PauseTiming();
        level.engine.Frame(dashvale::bench::kFrame);  // the old track goes at the frame's end
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(level.engine.objectCount());
    state.SetLabel(std::string(bonus ? "bonus level " : "level ") + std::to_string(levelNumber));
}

// An early level, a later and longer one, and a bonus level.
BENCHMARK(BM_WorldGenerateLevel)
    ->ArgNames({"level", "bonus"})
    ->Args({3, 0})
    ->Args({12, 0})
    ->Args({5, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

}  // namespace
