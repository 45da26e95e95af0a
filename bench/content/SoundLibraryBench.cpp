// Milliseconds to synthesise every clip of the game's sound library (made once at start-up).

#include <benchmark/benchmark.h>

#include "content/sound/SoundLibrary.h"

namespace {

void SynthesiseLibrary(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        const dashvale::sound::SoundLibrary library = dashvale::sound::SoundLibrary::Build();
        samples = 0;
        for (const auto& [name, clips] : library.groups()) {
            for (const auto& clip : clips) samples += clip->samples().size();
        }
        benchmark::DoNotOptimize(samples);
    }
    state.counters["audio_seconds"] = static_cast<double>(samples) / 22050.0;
}
BENCHMARK(SynthesiseLibrary)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
