/*
 * Drives the engine frame by frame: events first, then the time step, the frame itself, the swap
 * and the wait. Quitting is checked both after polling and after the frame, so a request made
 * during either ends the loop promptly.
 */
#include "korvel/app/Application.h"

#include <chrono>

#include "korvel/app/Device.h"
#include "korvel/app/FrameCostMeter.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Time.h"

namespace korvel {

int Application::Run(Engine& engine, Device& device, const RunLimits& limits) {
    int frames = 0;
    // A negative limit means none, while 0 runs no frame.
    while (limits.frames < 0 || frames < limits.frames) {
        device.PollEvents();
        if (device.quitRequested() || engine.quitRequested()) break;
        const double delta = device.NextFrameDelta(Time::targetFrameRate);
        device.BeginFrame();
        engine.Frame(delta);
        const auto presenting = std::chrono::steady_clock::now();
        device.Present();
        // A software rasteriser finishes the frame's drawing inside the swap, so the meter counts it apart.
        if (FrameCostMeter* meter = FrameCostMeter::Of(engine)) {
            meter->CountPresent(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - presenting).count());
        }
        ++frames;
        if (limits.seconds >= 0.0 && Time::realtimeSinceStartupAsDouble >= limits.seconds) break;
        // Leaving here spares the last frame the wait in Pace.
        if (engine.quitRequested()) break;
        device.Pace(Time::targetFrameRate);
    }
    return frames;
}

}  // namespace korvel

