#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "korvel/app/FrameTimes.h"
#include "korvel/app/PerEngine.h"
#include "korvel/core/Engine.h"
#include "korvel/core/FrameSystem.h"

namespace korvel {

class RenderSystem;

/// Adds up where each frame's CPU time goes and logs the averages every `period` seconds of real time and
/// once more when it goes: the simulation (physics steps), the game's per-frame work, the renderer's own
/// submission, the interface, the time inside the graphics driver (where a software rasteriser draws, so it
/// is reported apart), the buffer swap (where it finishes drawing), the draw calls and the peak memory of the
/// process and of its heap. Beside the costs it keeps the frame times (from one frame's start to the next:
/// swap and pacing included) and logs their median and tail.
class FrameCostMeter final : public FrameSystem, public PerEngine<FrameCostMeter> {
public:
    FrameCostMeter(Engine& engine, const RenderSystem& renderer, double period);
    ~FrameCostMeter() override;
    FrameCostMeter(const FrameCostMeter&) = delete;
    FrameCostMeter& operator=(const FrameCostMeter&) = delete;

    void BeginFrame() override;
    void EndFrame() override;

    /// The buffer swap that shows the frame just run; the app's loop swaps after the engine's frame is over.
    void CountPresent(double milliseconds);

    /// The frames from now until `EndStretch` (a race) are also added up on their own and logged when the
    /// stretch ends (or when the meter goes, as unfinished). Frames outside any stretch once the first has
    /// ended count as "between" stretches: their longest is the hitch seen between races.
    void BeginStretch(std::string name);
    void EndStretch();

    /// Logs, the first time only, how long after the process started `what` was reached and how much of that
    /// was work: the main thread's CPU time before the first frame and inside the frames, not during the frame
    /// pacing or the buffer swaps (so a loading screen's timed fades do not count), nor its waits on the disk.
    void StartUpDone(std::string_view what);

    /// Resident-set high-water mark of the process, in megabytes.
    static double PeakMemoryMegabytes();
    /// What the process's allocator has handed out now, in megabytes: the game's own memory, without the
    /// code and driver mappings the resident set also counts.
    static double HeapMegabytes();

private:
    using Clock = std::chrono::steady_clock;

    /// One frame's costs in milliseconds.
    struct Frame {
        Engine::FrameCost engine;
        double submission = 0.0, ui = 0.0, driver = 0.0, present = 0.0;
        int drawCalls = 0, interfaceDrawCalls = 0;
    };
    struct Totals {
        Frame sum;
        double drawCalls = 0.0, interfaceDrawCalls = 0.0;
        int frames = 0;
        void Add(const Frame& frame);
    };
    /// Adds the frame that has ended (its swap included) to every total it belongs to.
    void Commit(double frameMilliseconds, bool timed);
    void Report(const std::string& what, const Totals& totals) const;
    void SampleHeap();
    void ReportTimes(const std::string& what, const FrameTimes& times) const;
    void ReportStretch(const char* suffix);

    Engine& engine_;
    const RenderSystem& renderer_;
    double period_;
    double periodStart_ = 0.0;
    Totals window_;
    Totals whole_;
    FrameTimes wholeTimes_;
    static constexpr int HEAP_SAMPLE_FRAMES = 30;
    double peakHeap_ = 0.0;  ///< the largest heap seen at the frames it was read, and at each report

    Frame current_;            ///< the frame that has run, waiting for its swap
    bool frameEnded_ = false;  ///< `current_` holds a frame not yet committed
    bool started_ = false;     ///< the first frame has begun
    Clock::time_point frameBegan_;

    std::string stretchName_;
    bool stretchOpen_ = false;
    bool stretchClosing_ = false;  ///< ends once the frame it was ended in is committed
    int stretchesEnded_ = 0;
    Totals stretch_;
    FrameTimes stretchTimes_;
    FrameTimes betweenTimes_;

    double workBeforeFrames_ = 0.0;  ///< s of main-thread CPU before the first frame began
    double workInFrames_ = 0.0;      ///< s of main-thread CPU inside the frames so far
    double cpuAtFrameBegin_ = 0.0;   ///< s of main-thread CPU when this frame began
    int framesSoFar_ = 0;
    bool startUpLogged_ = false;
};

}  // namespace korvel
