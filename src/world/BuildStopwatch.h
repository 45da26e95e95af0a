#pragma once

#include <chrono>
#include <string>

namespace dashvale {

/// Times the stages of one level build on the wall clock, for the log: the total, and each stage as it ends.
class BuildStopwatch {
public:
    BuildStopwatch();

    /// Ends the running stage under `name` and starts the next one.
    void Lap(const char* name);
    double totalMilliseconds() const;
    /// "track 3.10 ms, batching 5.20 ms, ..." in the order the stages ran.
    const std::string& stages() const { return stages_; }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point started_;
    Clock::time_point lap_;
    std::string stages_;
};

}  // namespace dashvale
