/*
 * Advances the engine by one frame: moves the clocks, catches the physics steps up with game time,
 * passes the update hooks to components and times each part. Time is shared state with two
 * writers: each fixed step puts its own deltaTime and time there, and Frame writes the frame's
 * values back before Update. Pending starts are drained ahead of each hook pass, and
 * RunPendingStarts registers a component after its Start has run.
 */
#include <chrono>
#include <typeinfo>

#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"

namespace korvel {
namespace {

/// Milliseconds since `mark`, which moves on to now.
double Lap(std::chrono::steady_clock::time_point& mark) {
    // One clock reading ends this lap and begins the next, so no time is lost between consecutive
    // laps.
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
    return elapsed;
}

}  // namespace

// A std::exception thrown by one component's hook is logged here, and the pass goes on with the
// next component.
template <class F>
void Engine::Dispatch(HookList& list, F&& hook, const char* name) {
    list.ForEach([&](Component* component) {
        try {
            hook(component);
        } catch (const std::exception& e) {
            Log::Error(name, " of ", typeid(*component).name(), " failed: ", e.what());
        }
    });
}

void Engine::RunPendingStarts() {
    starts_.Drain([&](Component* component) {
        component->started_ = true;
        try {
            component->Start();
        } catch (const std::exception& e) {
            Log::Error("Start of ", typeid(*component).name(), " failed: ", e.what());
        }
        // Start may have deactivated its own component, so `live_` is read again before it joins
        // the hook lists. A Start that threw still counts as started and is not retried.
        if (component->live_) Register(component);
    });
}

void Engine::RunFixedStep() {
    // The fixed clock moves first, so during the step time reads as the step's end, for hooks and
    // routines alike.
    Time::fixedTimeAsDouble += Time::fixedDeltaTime;
    Time::fixedTime = static_cast<float>(Time::fixedTimeAsDouble);
    Time::inFixedTimeStep = true;
    Time::deltaTime = Time::fixedDeltaTime;
    Time::time = Time::fixedTime;
    routines_.SetClocks(Time::frameCount, Time::fixedTimeAsDouble, Time::realtimeSinceStartupAsDouble);

    RunPendingStarts();
    Dispatch(fixedUpdates_, [](Component* c) { c->FixedUpdate(); }, "FixedUpdate");
    routines_.ResumeFixedStep();
    for (FrameSystem* system : systems_) system->FixedStep(Time::fixedDeltaTime);

    Time::inFixedTimeStep = false;
}

void Engine::Frame(double realDeltaSeconds) {
    // Only game and unscaled time are capped. With a maximumDeltaTime of 0.1, a 0.5 s stall
    // advances them by at most 0.1 s, while realtimeSinceStartup gains the full 0.5 s.
    const double unscaled = std::min(std::max(realDeltaSeconds, 0.0), static_cast<double>(Time::maximumDeltaTime));
    const double scaled = unscaled * std::max(Time::timeScale, 0.0f);
    Time::realtimeSinceStartupAsDouble += std::max(realDeltaSeconds, 0.0);
    Time::realtimeSinceStartup = static_cast<float>(Time::realtimeSinceStartupAsDouble);
    Time::unscaledTimeAsDouble += unscaled;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    Time::unscaledDeltaTime = static_cast<float>(unscaled);
    Time::timeAsDouble += scaled;
    ++Time::frameCount;

    // The frame, in order:
    //   1. systems read input
    //   2. zero or more physics steps: FixedUpdate, routines waiting for the step, simulation and contacts
    //   3. Update, 4. routines, 5. LateUpdate
    //   6. render, 7. end-of-frame routines, 8. deferred destruction, 9. a pending scene load
    auto mark = std::chrono::steady_clock::now();
    for (FrameSystem* system : systems_) system->BeginFrame();
    frameCost_.input = Lap(mark);

    // A tiny tolerance keeps accumulated rounding from dropping a step that is due.
    while (Time::fixedDeltaTime > 0.0f && Time::fixedTimeAsDouble + Time::fixedDeltaTime <= Time::timeAsDouble + 1e-9) {
        // With a step of 0.02, fixed time 1.00 and game time 1.05, this runs twice, to 1.02 and
        // 1.04; the remaining 0.01 carries over to later frames.
        RunFixedStep();
    }
    frameCost_.simulation = Lap(mark);

    Time::deltaTime = static_cast<float>(scaled);
    Time::time = static_cast<float>(Time::timeAsDouble);
    routines_.SetClocks(Time::frameCount, Time::timeAsDouble, Time::realtimeSinceStartupAsDouble);

    RunPendingStarts();
    Dispatch(updates_, [](Component* c) { c->Update(); }, "Update");
    routines_.ResumeFrame(Time::frameCount, Time::timeAsDouble, Time::realtimeSinceStartupAsDouble);
    // Components queued for Start during Update or the routines are started here, before the
    // LateUpdate pass fixes its count.
    RunPendingStarts();
    Dispatch(lateUpdates_, [](Component* c) { c->LateUpdate(); }, "LateUpdate");
    frameCost_.update = Lap(mark);

    for (FrameSystem* system : systems_) system->Render();
    frameCost_.render = Lap(mark);
    routines_.ResumeEndOfFrame();
    FlushDestruction();
    scenes_.ProcessPendingLoads();
    for (FrameSystem* system : systems_) system->EndFrame();
    frameCost_.end = Lap(mark);
}

}  // namespace korvel
