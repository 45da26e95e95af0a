#pragma once

#include "korvel/core/Engine.h"
#include "korvel/core/FrameSystem.h"

namespace korvel {

class RenderSystem;

/// Adds up where each frame's CPU time goes and logs the averages every `period` seconds of real time and
/// once more when it goes: the simulation (physics steps), the game's per-frame work, the renderer's own
/// submission, the interface, the time inside the graphics driver (where a software rasteriser draws, so it
/// is reported apart) and the peak memory of the process and of its heap.
class FrameCostMeter final : public FrameSystem {
public:
    FrameCostMeter(Engine& engine, const RenderSystem& renderer, double period);
    ~FrameCostMeter() override;
    FrameCostMeter(const FrameCostMeter&) = delete;
    FrameCostMeter& operator=(const FrameCostMeter&) = delete;

    void EndFrame() override;

    /// Resident-set high-water mark of the process, in megabytes.
    static double PeakMemoryMegabytes();
    /// What the process's allocator has handed out now, in megabytes: the game's own memory, without the
    /// code and driver mappings the resident set also counts.
    static double HeapMegabytes();

private:
    struct Totals {
        Engine::FrameCost engine;
        double submission = 0.0, ui = 0.0, driver = 0.0;
        int frames = 0;
    };
    void Report(const char* what, const Totals& totals) const;

    Engine& engine_;
    const RenderSystem& renderer_;
    double period_;
    double periodStart_ = 0.0;
    Totals window_;
    Totals whole_;
    double peakHeap_ = 0.0;  ///< the largest heap seen at a frame's end
};

}  // namespace korvel
