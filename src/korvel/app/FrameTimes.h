#pragma once

#include <array>

namespace korvel {

/// How long frames took, kept in buckets one per cent wide, so the median and the tail of a run of any length
/// cost the same few kilobytes. The shortest and longest frames are kept exactly.
class FrameTimes {
public:
    void Add(double milliseconds);
    void Clear() { *this = FrameTimes{}; }

    int count() const { return count_; }
    double totalMilliseconds() const { return total_; }
    double longest() const { return longest_; }
    /// The time within which `fraction` of the frames ended (0.5 the median, 0.99 the 99th percentile), to one
    /// bucket's width; 0 with no frames.
    double Percentile(double fraction) const;

private:
    static constexpr double SHORTEST = 0.01;  ///< ms: the lower edge of the first bucket
    static constexpr double GROWTH = 1.01;    ///< each bucket's upper edge over its lower one
    static constexpr int BUCKETS = 1400;      ///< up to about 11 s; anything longer shares the last bucket

    static int BucketOf(double milliseconds);

    std::array<int, BUCKETS> buckets_{};
    int count_ = 0;
    double total_ = 0.0;
    double shortest_ = 0.0;
    double longest_ = 0.0;
};

}  // namespace korvel
