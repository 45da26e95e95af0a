/*
 * Feeds frame times in milliseconds to FrameTimes and compares its percentiles, longest time and
 * total with values worked out by hand. Percentiles are checked within a tolerance because they
 * come from buckets, while the longest time and the total must be exact.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "korvel/app/FrameTimes.h"

namespace korvel {
namespace {

// With 100 entries the rank equals the value, so the 0.95 percentile is rank 95, or 95 ms.
std::vector<double> Ramp(int count) {  // 1, 2, ..., count ms
    std::vector<double> times;
    for (int i = 1; i <= count; ++i) times.push_back(i);
    return times;
}

// Of 1000 sorted times the 0.99 percentile is rank 990, still 8 ms; the hitch sits alone at rank
// 1000.
std::vector<double> SteadyWithHitch() {  // 999 frames of 8 ms and one 250 ms hitch
    std::vector<double> times(999, 8.0);
    times.push_back(250.0);
    return times;
}

struct Case {
    const char* name;
    std::vector<double> times;
    double fraction;
    double expected;  ///< the nearest-rank percentile of the exact times
};

// Buckets are one per cent wide, so a percentile may be off by that much but never lands on a neighbour's rank.
TEST(FrameTimes, PercentilesFollowTheNearestRankToOneBucket) {
    const Case cases[] = {
        {"median of a ramp", Ramp(100), 0.5, 50.0},
        {"95th of a ramp", Ramp(100), 0.95, 95.0},
        {"99th of a ramp", Ramp(100), 0.99, 99.0},
        {"all of a ramp is its longest", Ramp(100), 1.0, 100.0},
        {"nothing of a ramp is its shortest", Ramp(100), 0.0, 1.0},
        {"one steady time is exact", std::vector<double>(500, 8.333), 0.99, 8.333},
        {"a lone hitch stays out of the 99th", SteadyWithHitch(), 0.99, 8.0},
        {"a lone hitch is the whole tail", SteadyWithHitch(), 1.0, 250.0},
        {"times past the last bucket keep the longest", {5.0, 60000.0}, 1.0, 60000.0},
    };
    for (const Case& c : cases) {
        FrameTimes times;
        for (double t : c.times) times.Add(t);
        // The slack is one per cent of the expected value: about 0.5 ms at 50 ms, too little to
        // reach 49 or 51.
        EXPECT_NEAR(times.Percentile(c.fraction), c.expected, c.expected * 0.01 + 0.0001) << c.name;
    }
}

TEST(FrameTimes, KeepsTheLongestAndTotalExactlyAndReadsNothingFromNoFrames) {
    FrameTimes times;
    EXPECT_EQ(times.Percentile(0.5), 0.0);
    for (double t : SteadyWithHitch()) times.Add(t);
    EXPECT_DOUBLE_EQ(times.longest(), 250.0);
    EXPECT_DOUBLE_EQ(times.totalMilliseconds(), 999 * 8.0 + 250.0);
    times.Clear();
    EXPECT_EQ(times.Percentile(0.99), 0.0);
    EXPECT_EQ(times.longest(), 0.0);
}

TEST(FrameTimes, ABrokenClockReadingCountsAsNoTime) {
    FrameTimes times;
    for (double t : {-3.0, std::numeric_limits<double>::quiet_NaN(), 4.0}) times.Add(t);
    EXPECT_DOUBLE_EQ(times.longest(), 4.0);
    EXPECT_DOUBLE_EQ(times.totalMilliseconds(), 4.0);
    // Bad readings still count as frames: the times act as 0, 0 and 4, whose median is 0. Had they
    // been dropped, the median would be 4. The small bound leaves room for the lowest bucket's
    // width.
    EXPECT_LT(times.Percentile(0.5), 0.02);
}

}  // namespace
}  // namespace korvel
