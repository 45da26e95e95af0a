#pragma once

namespace dashvale::devtools {

/// Frames per second and milliseconds per frame, smoothed over about half a second of real time so the digits
/// can be read while they change.
class FrameRateMeter {
public:
    static constexpr double WINDOW_SECONDS = 0.5;

    /// One frame that lasted `realSeconds`.
    void Add(double realSeconds);
    double framesPerSecond() const { return framesPerSecond_; }
    double milliseconds() const { return framesPerSecond_ > 0.0 ? 1000.0 / framesPerSecond_ : 0.0; }
    /// The slowest frame of the last window, ms.
    double worstMilliseconds() const { return worst_ * 1000.0; }

private:
    double elapsed_ = 0.0;
    int frames_ = 0;
    double slowest_ = 0.0;
    double framesPerSecond_ = 0.0;
    double worst_ = 0.0;
};

}  // namespace dashvale::devtools
