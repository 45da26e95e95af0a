#include <gtest/gtest.h>

#include <set>

#include "korvel/core/Engine.h"
#include "korvel/math/Random.h"
#include "world/BackgroundScatter.h"

namespace dashvale {
namespace {

struct CountCase {
    const char* name;
    int minCount;
    int maxCount;
    int points;
    int expected;
};

class BackgroundCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(BackgroundCountTest, CountsAsTheVariationSaysWithinThePlaces) {
    const CountCase& c = GetParam();
    for (int seed = 0; seed < 20; ++seed) {
        korvel::Random::InitState(seed);
        EXPECT_EQ(BackgroundScatter::Count(c.minCount, c.maxCount, c.points), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, BackgroundCountTest,
                         ::testing::Values(CountCase{"Exact", 3, 3, 5, 3}, CountCase{"FewerPlaces", 3, 3, 2, 2},
                                           CountCase{"NegativeCountsAsZero", -2, -1, 5, 0},
                                           CountCase{"MaximumBelowMinimum", 4, 2, 9, 4},
                                           CountCase{"NoPlaces", 2, 4, 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BackgroundScatterTest, ARangeReachesBothEnds) {
    std::set<int> seen;
    korvel::Random::InitState(11);
    for (int draw = 0; draw < 200; ++draw) seen.insert(BackgroundScatter::Count(2, 4, 10));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST(BackgroundScatterTest, ShuffleKeepsEveryPlaceOnceAndRepeatsWithTheSeed) {
    korvel::Engine engine;
    std::vector<korvel::Transform*> places;
    for (int i = 0; i < 8; ++i) places.push_back(engine.CreateGameObject("Place")->transform());
    std::vector<korvel::Transform*> runs[2] = {places, places};
    for (auto& run : runs) {
        korvel::Random::InitState(5);
        BackgroundScatter::Shuffle(run);
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0], places);
    EXPECT_EQ(std::set<korvel::Transform*>(runs[0].begin(), runs[0].end()),
              std::set<korvel::Transform*>(places.begin(), places.end()));
}

}  // namespace
}  // namespace dashvale
