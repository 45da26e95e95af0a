/*
 * Checks the three steps of scattering background objects over places: how many to put down, in
 * which order to take the places, and which places lie too near the track. Count and Shuffle draw
 * from the shared random generator, so the tests seed it first to get the same draws on every run.
 * KeepClearOf is checked against a small hand-made track with distances worked out beforehand.
 */
#include <gtest/gtest.h>

#include <set>

#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "track/PathNode.h"
#include "track/Track.h"
#include "world/BackgroundScatter.h"

namespace dashvale {
namespace {

// The wanted range, the number of places on offer and the count that must come out; the name
// becomes part of the test's name.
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
    // The result must be the same for every seed: in these cases either the range leaves no choice
    // or the number of places decides.
    for (int seed = 0; seed < 20; ++seed) {
        korvel::Random::InitState(seed);
        EXPECT_EQ(BackgroundScatter::Count(c.minCount, c.maxCount, c.points), c.expected);
    }
}

// A maximum below the minimum gives way to the minimum, so 4 to 2 counts as 4. The last argument
// turns each name into a test suffix, so names have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Counts, BackgroundCountTest,
                         ::testing::Values(CountCase{"Exact", 3, 3, 5, 3}, CountCase{"FewerPlaces", 3, 3, 2, 2},
                                           CountCase{"NegativeCountsAsZero", -2, -1, 5, 0},
                                           CountCase{"MaximumBelowMinimum", 4, 2, 9, 4},
                                           CountCase{"NoPlaces", 2, 4, 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BackgroundScatterTest, ARangeReachesBothEnds) {
    std::set<int> seen;
    korvel::Random::InitState(11);
    // Ten places are more than the maximum of 4, so the limit by places cannot hide the upper end.
    for (int draw = 0; draw < 200; ++draw) seen.insert(BackgroundScatter::Count(2, 4, 10));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST(BackgroundScatterTest, ShuffleKeepsEveryPlaceOnceAndRepeatsWithTheSeed) {
    korvel::Engine engine;
    std::vector<korvel::Transform*> places;
    for (int i = 0; i < 8; ++i) places.push_back(engine.CreateGameObject("Place")->transform());
    std::vector<korvel::Transform*> runs[2] = {places, places};
    for (auto& run : runs) {
        // Seeded again before each run; otherwise the second shuffle would go on from where the
        // first left the generator.
        korvel::Random::InitState(5);
        BackgroundScatter::Shuffle(run);
    }
    EXPECT_EQ(runs[0], runs[1]);
    // An order that happened to stay the same would fail here, so a new seed or a different number
    // of draws can upset this check.
    EXPECT_NE(runs[0], places);
    // Sets ignore the order, so this fails if the shuffle loses a place or overwrites one with
    // another.
    EXPECT_EQ(std::set<korvel::Transform*>(runs[0].begin(), runs[0].end()),
              std::set<korvel::Transform*>(places.begin(), places.end()));
}

TEST(BackgroundScatterTest, PlacesTheTrackPassesNearStayEmpty) {
    korvel::Engine engine;
    auto* track = engine.CreateGameObject("Track")->AddComponent<Track>();
    // A track that swings 60 to the right between two straight runs, far below the places.
    for (const korvel::Vector3& at : {korvel::Vector3(0.0f, -80.0f, 0.0f), korvel::Vector3(0.0f, -80.0f, 100.0f),
                                      korvel::Vector3(60.0f, -90.0f, 200.0f)}) {
        // Only the position and the track's list are filled in here; the nodes are not linked to
        // each other.
        auto* node = engine.CreateGameObject("Node", track->transform())->AddComponent<PathNode>();
        node->transform()->SetPosition(at);
        track->pathNodes.push_back(node);
    }
    auto place = [&](float x, float z) {
        korvel::Transform* point = engine.CreateGameObject("Place")->transform();
        point->SetPosition(korvel::Vector3(x, 0.0f, z));
        return point;
    };
    korvel::Transform* clear = place(-100.0f, 100.0f);      // 100 beside a node
    korvel::Transform* nearSwing = place(120.0f, 200.0f);  // 60 beside the swung node, only level distance counts
    std::vector<korvel::Transform*> points = {clear, nearSwing};
    // The list is changed in place. The second place is 60 away on the level and goes, although
    // its true distance, with the height of 90, is about 108 and would pass the limit of 90.
    BackgroundScatter::KeepClearOf(points, *track, 90.0f);
    EXPECT_EQ(points, std::vector<korvel::Transform*>{clear});

    // A clearance of 0 keeps both places, in their order.
    std::vector<korvel::Transform*> unguarded = {clear, nearSwing};
    BackgroundScatter::KeepClearOf(unguarded, *track, 0.0f);
    EXPECT_EQ(unguarded, (std::vector<korvel::Transform*>{clear, nearSwing}));
}

}  // namespace
}  // namespace dashvale
