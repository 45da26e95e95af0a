/*
 * Sorts each frame time into a bucket of a logarithmic scale and reads percentiles back by
 * counting up through the buckets, so an answer is the bucket's middle rather than a recorded
 * time.
 */
#include "korvel/app/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace korvel {

// The logarithm counts how many times 1.01 fits between 0.01 ms and the time: 16.7 ms gives
// 745.76, so bucket 745. The cap comes before the cast, so the index stays in the array.
int FrameTimes::BucketOf(double milliseconds) {
    if (!(milliseconds > SHORTEST)) return 0;  // also NaN
    const double bucket = std::floor(std::log(milliseconds / SHORTEST) / std::log(GROWTH));
    return static_cast<int>(std::min(bucket, static_cast<double>(BUCKETS - 1)));
}

void FrameTimes::Add(double milliseconds) {
    if (!std::isfinite(milliseconds) || milliseconds < 0.0) milliseconds = 0.0;
    ++buckets_[static_cast<std::size_t>(BucketOf(milliseconds))];
    shortest_ = count_ == 0 ? milliseconds : std::min(shortest_, milliseconds);
    longest_ = std::max(longest_, milliseconds);
    total_ += milliseconds;
    ++count_;
}

double FrameTimes::Percentile(double fraction) const {
    if (count_ == 0) return 0.0;
    // Nearest rank: the smallest time that at least `fraction` of the frames did not exceed.
    const double wanted = std::ceil(std::clamp(fraction, 0.0, 1.0) * count_);
    const int rank = std::max(1, static_cast<int>(wanted));
    int seen = 0;
    for (int bucket = 0; bucket < BUCKETS; ++bucket) {
        seen += buckets_[static_cast<std::size_t>(bucket)];
        if (seen >= rank) {
            if (bucket == BUCKETS - 1) return longest_;  // the last bucket has no upper edge
            const double middle = SHORTEST * std::pow(GROWTH, bucket + 0.5);
            // With a single frame both bounds are equal, so its exact time comes back.
            return std::clamp(middle, shortest_, longest_);
        }
    }
    return longest_;
}

}  // namespace korvel
