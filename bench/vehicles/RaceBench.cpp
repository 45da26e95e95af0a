// Twelve scripted racers on a generated level with the physics world: every ground, wall and wheel ray,
// every contact. First one physics step of the field, per pawn; then a whole race from the start line until
// every racer has crossed the finish (or ten minutes of game time are up), as a multiple of real time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "GeneratedRace.h"

namespace dashvale {
namespace {

constexpr int kRacers = 12;
constexpr float kStep = bench::GeneratedRace::kStep;
constexpr float kRaceTimeLimit = 600.0f;  ///< s of game time before a stuck race is given up

using bench::GeneratedRace;

// One physics step of the whole field: the pawns' own steps, their drivers, the ray casts and contacts and
// the physics world's step with the racers' bodies; reported per pawn.
void BM_GeneratedLevelStepPerPawn(benchmark::State& state) {
    GeneratedRace race(kRacers);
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
        auto race = std::make_unique<GeneratedRace>(kRacers);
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
