// The race of BM_PawnStepInRace for a fixed number of physics steps, for instruction counts that do not
// depend on how many iterations the timed benchmark chose:
//   valgrind --tool=callgrind --toggle-collect='dashvale::bench::RunCountedSteps*' dashvale_pawn_step_count
// divides the collected count by the pawn steps it prints.

#include <cstdio>
#include <cstdlib>

#include "GeneratedRace.h"
#include "korvel/core/Time.h"

namespace dashvale::bench {

constexpr int kOrdinaryField = 15;

/// Not inlined: the profiler collects inside this function only, never the level build before it.
[[gnu::noinline]] long RunCountedSteps(GeneratedRace& race, int frames) {
    long steps = 0;
    for (int i = 0; i < frames; ++i) {
        const double before = korvel::Time::fixedTimeAsDouble;
        race.engine().Frame(GeneratedRace::kStep);
        steps += static_cast<long>((korvel::Time::fixedTimeAsDouble - before) / GeneratedRace::kStep + 0.5);
        if (race.Finished() > kOrdinaryField / 2) race.Rewind();
    }
    return steps;
}

}  // namespace dashvale::bench

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 500;
    if (frames <= 0) {
        std::fprintf(stderr, "usage: %s [frames > 0]\n", argv[0]);
        return 2;
    }
    dashvale::bench::GeneratedRace race(dashvale::bench::kOrdinaryField);
    const long steps = dashvale::bench::RunCountedSteps(race, frames);
    std::printf("%ld physics steps, %ld pawn steps\n", steps, steps * dashvale::bench::kOrdinaryField);
    return 0;
}
