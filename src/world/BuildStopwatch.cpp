/*
 * Splits the time since construction into consecutive laps and appends each to one line of text.
 */
#include "world/BuildStopwatch.h"

#include <cstdio>

namespace dashvale {

namespace {

double Milliseconds(std::chrono::steady_clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

}  // namespace

BuildStopwatch::BuildStopwatch() : started_(Clock::now()), lap_(started_) {}

void BuildStopwatch::Lap(const char* name) {
    // One clock reading both ends this stage and starts the next, so the time spent formatting
    // falls into the next stage.
    const Clock::time_point now = Clock::now();
    char text[96];
    std::snprintf(text, sizeof text, "%s%s %.2f ms", stages_.empty() ? "" : ", ", name, Milliseconds(now - lap_));
    stages_ += text;
    lap_ = now;
}

double BuildStopwatch::totalMilliseconds() const { return Milliseconds(Clock::now() - started_); }

}  // namespace dashvale
