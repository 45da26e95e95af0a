#include "korvel/app/FrameCostMeter.h"

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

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
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/render/RenderSystem.h"

namespace korvel {
namespace {

double MainThreadCpuSeconds() {
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0.0;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Seconds since the kernel started this process, to the clock tick (10 ms); negative when it cannot be told.
double ProcessAgeSeconds() {
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name in brackets may hold spaces; the fields are counted from after its closing bracket.
    const std::size_t nameEnd = stat.rfind(')');
    timespec now{};
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (nameEnd == std::string::npos || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) {
            const double started = std::strtod(field.c_str(), nullptr) / static_cast<double>(ticksPerSecond);
            return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
        }
    }
    return -1.0;
}

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Sum(const Engine::FrameCost& cost) {
    return cost.input + cost.simulation + cost.update + cost.render + cost.end;
}

}  // namespace

void FrameCostMeter::Totals::Add(const Frame& frame) {
    sum.engine.input += frame.engine.input;
    sum.engine.simulation += frame.engine.simulation;
    sum.engine.update += frame.engine.update;
    sum.engine.render += frame.engine.render;
    sum.engine.end += frame.engine.end;
    sum.submission += frame.submission;
    sum.ui += frame.ui;
    sum.driver += frame.driver;
    sum.present += frame.present;
    drawCalls += frame.drawCalls;
    interfaceDrawCalls += frame.interfaceDrawCalls;
    ++frames;
}

FrameCostMeter::FrameCostMeter(Engine& engine, const RenderSystem& renderer, double period)
    : PerEngine(engine, this), engine_(engine), renderer_(renderer), period_(period) {
    engine_.AddSystem(this);
}

FrameCostMeter::~FrameCostMeter() {
    engine_.RemoveSystem(this);
    // The last frame's time would run on into the shutdown; its costs still count.
    if (frameEnded_) Commit(0.0, false);
    if (stretchOpen_) ReportStretch(" (unfinished)");
    if (whole_.frames > 0) {
        SampleHeap();
        Report("Frame cost, whole run", whole_);
        ReportTimes("Frame time, whole run", wholeTimes_);
    }
    if (betweenTimes_.count() > 0) ReportTimes("Frame time between " + stretchName_ + "s", betweenTimes_);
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

void FrameCostMeter::BeginFrame() {
    const Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        workBeforeFrames_ = MainThreadCpuSeconds();
    } else if (frameEnded_) {
        Commit(Milliseconds(now - frameBegan_), true);
    }
    frameBegan_ = now;
    cpuAtFrameBegin_ = MainThreadCpuSeconds();
}

void FrameCostMeter::EndFrame() {
    // The frame's work ends here: the meter's own bookkeeping below (the heap's size takes a walk over the
    // allocator's free lists) is not the game's, as the reports made at the next frame's start are not.
    workInFrames_ += MainThreadCpuSeconds() - cpuAtFrameBegin_;
    const RenderSystem::Stats& stats = renderer_.stats();
    current_ = Frame{};
    current_.submission = stats.submitMilliseconds - stats.driverMilliseconds - stats.uiMilliseconds;
    current_.ui = stats.uiMilliseconds;
    current_.driver = stats.driverMilliseconds;
    current_.drawCalls = stats.drawCalls;
    current_.interfaceDrawCalls = stats.interfaceDrawCalls;
    frameEnded_ = true;
    ++framesSoFar_;
    // Reading the heap walks the free lists of every allocator arena, threads long gone included: a tenth of
    // a millisecond once start-up threads have left gaps behind, so it is read now and then, and at reports.
    if (framesSoFar_ % HEAP_SAMPLE_FRAMES == 1) SampleHeap();
}

void FrameCostMeter::SampleHeap() { peakHeap_ = std::max(peakHeap_, HeapMegabytes()); }

void FrameCostMeter::CountPresent(double milliseconds) {
    if (frameEnded_) current_.present += milliseconds;
}

void FrameCostMeter::Commit(double frameMilliseconds, bool timed) {
    frameEnded_ = false;
    // Read now rather than at the frame's end, where the engine has not yet timed the end of the frame.
    current_.engine = engine_.lastFrameCost();
    window_.Add(current_);
    whole_.Add(current_);
    if (timed) wholeTimes_.Add(frameMilliseconds);
    if (stretchOpen_) {
        stretch_.Add(current_);
        if (timed) stretchTimes_.Add(frameMilliseconds);
    } else if (stretchesEnded_ > 0 && timed) {
        betweenTimes_.Add(frameMilliseconds);
    }
    if (stretchClosing_) ReportStretch("");
    const double now = Time::realtimeSinceStartupAsDouble;
    if (now - periodStart_ >= period_) {
        SampleHeap();
        Report("Frame cost", window_);
        window_ = Totals{};
        periodStart_ = now;
    }
}

void FrameCostMeter::BeginStretch(std::string name) {
    if (stretchOpen_ && !stretchClosing_) return;
    if (stretchClosing_) ReportStretch("");
    stretchName_ = std::move(name);
    stretchOpen_ = true;
    stretch_ = Totals{};
    stretchTimes_.Clear();
}

void FrameCostMeter::EndStretch() {
    if (stretchOpen_) stretchClosing_ = true;
}

void FrameCostMeter::ReportStretch(const char* suffix) {
    SampleHeap();
    Report("Frame cost in " + stretchName_ + suffix, stretch_);
    ReportTimes("Frame time in " + stretchName_ + suffix, stretchTimes_);
    stretchOpen_ = false;
    stretchClosing_ = false;
    ++stretchesEnded_;
}

void FrameCostMeter::StartUpDone(std::string_view what) {
    if (startUpLogged_ || !started_) return;
    startUpLogged_ = true;
    const double inFrames = workInFrames_ + MainThreadCpuSeconds() - cpuAtFrameBegin_;
    const double age = ProcessAgeSeconds();
    char line[400];
    std::snprintf(line, sizeof line,
                  "Start-up: %.*s %.3f s after the process started; work %.3f s on the main thread (%.3f s before "
                  "the first frame, %.3f s in %d frames); the rest is time it did not run: waits between frames, "
                  "buffer swaps, disk writes",
                  static_cast<int>(what.size()), what.data(), age, workBeforeFrames_ + inFrames, workBeforeFrames_,
                  inFrames, framesSoFar_ + 1);
    Log::Info(line);
}

void FrameCostMeter::Report(const std::string& what, const Totals& totals) const {
    if (totals.frames == 0) return;
    const double n = totals.frames;
    const Frame& s = totals.sum;
    const Engine::FrameCost& e = s.engine;
    // Our own time: everything but the driver's drawing, the swap and the frame pacing (not measured at all).
    const double own = (Sum(e) - s.driver) / n;
    char line[480];
    std::snprintf(line, sizeof line,
                  "%s over %d frames (ms per frame): own %.3f = simulation %.3f + game update %.3f + render "
                  "submission %.3f + UI %.3f + input %.3f + frame end %.3f; graphics driver %.3f; buffer swap %.3f; "
                  "whole frame %.3f; draw calls %.1f (3D %.1f + interface %.1f); peak memory %.1f MB (heap %.1f MB)",
                  what.c_str(), totals.frames, own, e.simulation / n, e.update / n, s.submission / n, s.ui / n,
                  e.input / n, e.end / n, s.driver / n, s.present / n, (Sum(e) + s.present) / n,
                  (totals.drawCalls + totals.interfaceDrawCalls) / n, totals.drawCalls / n,
                  totals.interfaceDrawCalls / n, PeakMemoryMegabytes(), peakHeap_);
    Log::Info(line);
}

void FrameCostMeter::ReportTimes(const std::string& what, const FrameTimes& times) const {
    if (times.count() == 0) return;
    const double seconds = times.totalMilliseconds() / 1000.0;
    char line[400];
    std::snprintf(line, sizeof line,
                  "%s over %d frames in %.2f s, %.1f fps (ms): median %.2f, p95 %.2f, p99 %.2f, longest %.2f",
                  what.c_str(), times.count(), seconds, seconds > 0.0 ? times.count() / seconds : 0.0,
                  times.Percentile(0.5), times.Percentile(0.95), times.Percentile(0.99), times.longest());
    Log::Info(line);
}

}  // namespace korvel
