// Cost of the framework's per-frame machinery, in nanoseconds per unit of work:
//   hook dispatch  - per component per hook, 10,000 objects with 3 components each, every hook overridden
//   routines       - per resumed routine, 10,000 routines each waiting for the next frame

#include <benchmark/benchmark.h>

#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"

namespace {

constexpr int kObjects = 10000;
constexpr int kComponentsPerObject = 3;
constexpr int kHooksPerFrame = 3;  // one physics step per frame: FixedUpdate, Update, LateUpdate

class Ticker : public korvel::Component {
public:
    void FixedUpdate() override { ++ticks; }
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
    long ticks = 0;
};

class Waiter : public korvel::Component {
public:
    long resumes = 0;
    korvel::Routine Loop() {
        for (;;) {
            ++resumes;
            co_await korvel::NextFrame{};
        }
    }
};

void HookDispatch(benchmark::State& state) {
    korvel::Engine engine;
    for (int i = 0; i < kObjects; ++i) {
        korvel::GameObject* object = engine.CreateGameObject("ticker");
        for (int c = 0; c < kComponentsPerObject; ++c) object->AddComponent<Ticker>();
    }
    const double frame = korvel::Time::fixedDeltaTime;
    engine.Frame(frame);  // the first frame runs every Start
    for (auto _ : state) engine.Frame(frame);
    const double calls = static_cast<double>(kObjects) * kComponentsPerObject * kHooksPerFrame;
    state.counters["ns_per_component_hook"] =
        benchmark::Counter(calls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RoutineResume(benchmark::State& state) {
    korvel::Engine engine;
    korvel::GameObject* object = engine.CreateGameObject("waiters");
    std::vector<Waiter*> waiters;
    for (int i = 0; i < kObjects; ++i) {
        auto* waiter = object->AddComponent<Waiter>();
        waiter->StartCoroutine(waiter->Loop());
    }
    engine.Frame(1.0 / 120.0);
    for (auto _ : state) engine.Frame(1.0 / 120.0);
    state.counters["ns_per_routine"] = benchmark::Counter(
        static_cast<double>(kObjects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(HookDispatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoutineResume)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
