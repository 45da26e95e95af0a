#include "devtools/FrameRateMeter.h"

#include <algorithm>

namespace dashvale::devtools {

void FrameRateMeter::Add(double realSeconds) {
    if (!(realSeconds > 0.0)) return;  // a paused clock, or nonsense: no frame to count
    elapsed_ += realSeconds;
    ++frames_;
    slowest_ = std::max(slowest_, realSeconds);
    if (elapsed_ < WINDOW_SECONDS) return;
    framesPerSecond_ = static_cast<double>(frames_) / elapsed_;
    worst_ = slowest_;
    elapsed_ = 0.0;
    frames_ = 0;
    slowest_ = 0.0;
}

}  // namespace dashvale::devtools
