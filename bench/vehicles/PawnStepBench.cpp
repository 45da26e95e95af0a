// The physics step per pawn as in an ordinary race: fifteen racers with the real racer kit (vehicle,
// wheels, riders, trigger volume) driven over a generated level with the physics world, so every ground,
// wall and wheel ray meets the level's shapes, pawn contacts scan the whole field and Bullet steps the
// racers' bodies against the pickups' trigger volumes. Only the frame's simulation part is timed: the
// pawns' and drivers' fixed steps, the routines waiting for the step, Bullet's step and the contact hooks.
// Every racer stays close enough to be fully simulated (none drops to the far-away mode), which is the
// dearest case a race has.

#include <benchmark/benchmark.h>

#include "GeneratedRace.h"
#include "korvel/core/Time.h"

namespace dashvale {
namespace {

constexpr int kOrdinaryField = 15;

void BM_PawnStepInRace(benchmark::State& state) {
    bench::GeneratedRace race(kOrdinaryField);
    double pawnSteps = 0.0;
    for (auto _ : state) {
        const double before = korvel::Time::fixedTimeAsDouble;
        race.engine().Frame(bench::GeneratedRace::kStep);
        const double steps = (korvel::Time::fixedTimeAsDouble - before) / bench::GeneratedRace::kStep;
        pawnSteps += steps * kOrdinaryField;
        state.SetIterationTime(race.engine().lastFrameCost().simulation / 1000.0);
        if (race.Finished() > kOrdinaryField / 2) race.Rewind();
    }
    // Seconds per pawn step, printed with an SI prefix ("u" for microseconds).
    state.counters["per_pawn_step"] =
        benchmark::Counter(pawnSteps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PawnStepInRace)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dashvale

BENCHMARK_MAIN();
