#include "korvel/app/FrameCostMeter.h"

#include <malloc.h>
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define KORVEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVEL_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef KORVEL_ADDRESS_SANITIZER
// Declared here rather than through <sanitizer/allocator_interface.h>, which gcc does not ship.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <cstdio>

#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/render/RenderSystem.h"

namespace korvel {

FrameCostMeter::FrameCostMeter(Engine& engine, const RenderSystem& renderer, double period)
    : engine_(engine), renderer_(renderer), period_(period) {
    engine_.AddSystem(this);
}

FrameCostMeter::~FrameCostMeter() {
    engine_.RemoveSystem(this);
    if (whole_.frames > 0) Report("Frame cost, whole run", whole_);
}

double FrameCostMeter::PeakMemoryMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double FrameCostMeter::HeapMegabytes() {
#ifdef KORVEL_ADDRESS_SANITIZER
    // The sanitizer's allocator replaces malloc, and glibc's counters then see nothing.
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#endif
}

void FrameCostMeter::EndFrame() {
    const Engine::FrameCost& cost = engine_.lastFrameCost();
    const RenderSystem::Stats& stats = renderer_.stats();
    for (Totals* totals : {&window_, &whole_}) {
        totals->engine.input += cost.input;
        totals->engine.simulation += cost.simulation;
        totals->engine.update += cost.update;
        totals->engine.render += cost.render;
        totals->engine.end += cost.end;
        totals->submission += stats.submitMilliseconds - stats.driverMilliseconds - stats.uiMilliseconds;
        totals->ui += stats.uiMilliseconds;
        totals->driver += stats.driverMilliseconds;
        ++totals->frames;
    }
    peakHeap_ = std::max(peakHeap_, HeapMegabytes());
    const double now = Time::realtimeSinceStartupAsDouble;
    if (now - periodStart_ >= period_) {
        Report("Frame cost", window_);
        window_ = Totals{};
        periodStart_ = now;
    }
}

void FrameCostMeter::Report(const char* what, const Totals& totals) const {
    if (totals.frames == 0) return;
    const double n = totals.frames;
    const Engine::FrameCost& e = totals.engine;
    // Our own time: everything but the driver's drawing (and the frame pacing, which is not measured at all).
    const double own = (e.input + e.simulation + e.update + e.render + e.end - totals.driver) / n;
    char line[320];
    std::snprintf(line, sizeof line,
                  "%s over %d frames (ms per frame): own %.3f = simulation %.3f + game update %.3f + render "
                  "submission %.3f + UI %.3f + input %.3f + frame end %.3f; graphics driver %.3f; peak memory %.1f MB "
                  "(heap %.1f MB)",
                  what, totals.frames, own, e.simulation / n, e.update / n, totals.submission / n, totals.ui / n,
                  e.input / n, e.end / n, totals.driver / n, PeakMemoryMegabytes(), peakHeap_);
    Log::Info(line);
}

}  // namespace korvel
