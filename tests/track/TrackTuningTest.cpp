/*
 * Rebuilds one level with extreme opponent paddings and gaps and checks that the race's list of
 * hidden opponents agrees with what the track pieces hold.
 */
#include <gtest/gtest.h>

#include <limits>

#include "racers/Opponent.h"
#include "racers/Player.h"
#include "track/TrackTestContext.h"

namespace dashvale::testing {
namespace {

constexpr int kHighest = std::numeric_limits<int>::max();
constexpr int kLowest = std::numeric_limits<int>::lowest();

TEST_F(TrackTest, AnyOpponentPaddingOrGapKeepsTheHiddenOpponentsOnTheTrack) {
    const struct {
        int minPadding, maxPadding, gap;
        bool hidden;  ///< some opponents wait along the track
    } cases[] = {
        {-300, -300, 2, true}, {kLowest, kLowest, 2, true}, {kLowest, -5, 2, true},         {8, 9, kLowest, true},
        {8, 9, -1, true},      {8, 9, kHighest, false},     {kHighest, kHighest, 2, false},
    };
    for (const auto& c : cases) {
        tuning.config.opponentSpawnMinPadding = c.minPadding;
        tuning.config.opponentSpawnMaxPadding = c.maxPadding;
        tuning.config.opponentSpawnGap = c.gap;
        // Build empties the race's opponent lists before it initializes the new track, so the
        // counts below cover this row alone. The tuning has to be set before this call.
        Build(2);
        std::size_t waiting = 0;
        for (const auto& piece : track->allTrackPieces) waiting += piece->hiddenOpponent ? 1 : 0;
        EXPECT_EQ(race->hiddenOpponents.size(), waiting) << c.minPadding << " " << c.maxPadding << " " << c.gap;
        // A gap or padding of the highest int must leave the list empty, yet the player must still
        // exist.
        EXPECT_EQ(!race->hiddenOpponents.empty(), c.hidden) << c.minPadding << " " << c.maxPadding << " " << c.gap;
        EXPECT_TRUE(The::player);
    }
}

}  // namespace
}  // namespace dashvale::testing
