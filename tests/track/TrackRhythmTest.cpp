/*
 * Checks how one character of a rhythm string becomes a beat, and how many pieces a track gets
 * from the config and the level. The two table suites push rows of plain structs through a
 * parameterised test, so a new case is a new row. Turns are tested apart, because their result
 * depends on the shape passed as the one before. The tests share no fixture state; only the turn
 * test seeds the global random generator.
 */
#include <gtest/gtest.h>

#include <limits>

#include "config/NorvanGameConfig.h"
#include "korvel/math/Random.h"
#include "track/TrackRhythm.h"

namespace dashvale {
namespace {

using Shape = TrackPiece::TrackShapeType;
using Content = TrackPieceContent::TrackPieceContentType;

struct CodeCase {
    char code;
    Shape shape;
    Content content;
    // In the rows below an upper-case letter goes with a roof; lower-case letters, digits and '-'
    // go without one.
    bool roof;
};

class RhythmCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(RhythmCodeTest, GivesShapeContentAndRoof) {
    const CodeCase& c = GetParam();
    // The second argument is the shape before this beat. One fixed value serves each row, since
    // the table holds no turn letter.
    const TrackRhythm::Beat beat = TrackRhythm::Read(c.code, Shape::WidePipe);
    EXPECT_EQ(beat.shape, c.shape);
    EXPECT_EQ(beat.contentType, c.content);
    EXPECT_EQ(beat.enableRoof, c.roof);
}

// A row without content still expects a shape: 'e' and 'X' differ only in the roof, and '-' must
// read exactly like 'e'.
INSTANTIATE_TEST_SUITE_P(Codes, RhythmCodeTest,
                         ::testing::Values(CodeCase{'1', Shape::DownhillS, Content::DownhillS, false},
                                           CodeCase{'2', Shape::DownhillM, Content::DownhillM, false},
                                           CodeCase{'3', Shape::DownhillL, Content::DownhillL, false},
                                           CodeCase{'C', Shape::WidePipe, Content::Coins, true},
                                           CodeCase{'c', Shape::WidePipe, Content::Coins, false},
                                           CodeCase{'J', Shape::WidePipe, Content::BigJump, true},
                                           CodeCase{'o', Shape::WidePipe, Content::Obstacles, false},
                                           CodeCase{'R', Shape::WidePipe, Content::Ramps, true},
                                           CodeCase{'s', Shape::Spiral, Content::Spiral, false},
                                           CodeCase{'V', Shape::WidePipe, Content::Void, true},
                                           CodeCase{'e', Shape::WidePipe, Content::None, false},
                                           CodeCase{'X', Shape::WidePipe, Content::None, true},
                                           CodeCase{'-', Shape::WidePipe, Content::None, false}));

TEST(RhythmTurnTest, BendsAwayFromTheTurnBefore) {
    EXPECT_EQ(TrackRhythm::Read('t', Shape::TurnLeft).shape, Shape::TurnRight);
    EXPECT_EQ(TrackRhythm::Read('T', Shape::TurnRight).shape, Shape::TurnLeft);
    EXPECT_EQ(TrackRhythm::Read('T', Shape::TurnRight).contentType, Content::Turn);
    // After anything else both ways occur.
    bool left = false, right = false;
    // With a fixed seed the 50 draws repeat on each run, so the check that both ways occur cannot
    // fail now and then by chance.
    korvel::Random::InitState(3);
    for (int i = 0; i < 50; ++i) {
        const Shape shape = TrackRhythm::Read('t', Shape::WidePipe).shape;
        // Each flag stays set once its turn has been seen, so the order in which the two ways turn
        // up does not matter.
        left = left || shape == Shape::TurnLeft;
        right = right || shape == Shape::TurnRight;
    }
    EXPECT_TRUE(left && right);
}

constexpr int kHighest = std::numeric_limits<int>::max();
constexpr int kLowest = std::numeric_limits<int>::lowest();

struct LengthCase {
    int minLength, maxLength, period, increase;
    bool bonus;
    int basicLevel;
    // Example: minimum 20, period 5, increase 1 and level 12 hold two whole periods, so 20 + 2 =
    // 22. Level 60 holds twelve, and 32 is cut to the maximum of 30.
    int expected;
};

class TrackLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(TrackLengthTest, GrowsWithTheBasicLevelUpToTheMaximum) {
    const LengthCase& c = GetParam();
    NorvanGameConfig config;
    config.trackMinLength = c.minLength;
    config.trackMaxLength = c.maxLength;
    config.trackLengthIncreasePeriod = c.period;
    config.trackLengthIncreaseBy = c.increase;
    // Set for each row, but only the bonus row may return it. 14 lies outside that row's 20 to 30,
    // so the result cannot come from level growth or from clamping to that range.
    config.trackBonusLength = 14;
    EXPECT_EQ(TrackRhythm::PieceCount(config, c.bonus, c.basicLevel), c.expected);
}

// A result below one piece is raised to 1, whether the minimum is 0 or a huge negative increase
// pulls the count down. Dividing the lowest int by a period of -1 gives a value one above the
// highest int, so that row needs wider arithmetic than int.
INSTANTIATE_TEST_SUITE_P(Levels, TrackLengthTest,
                         ::testing::Values(LengthCase{20, 20, 5, 1, false, 0, 20},    // defaults
                                           LengthCase{20, 20, 5, 1, false, 60, 20},   // capped at once
                                           LengthCase{20, 30, 5, 1, false, 12, 22},
                                           LengthCase{20, 30, 5, 1, false, 60, 30},
                                           LengthCase{20, 30, 5, 1, false, 4, 20},    // not a whole period yet
                                           LengthCase{20, 30, 0, 1, false, 60, 20},   // no growth
                                           LengthCase{0, 30, 5, 1, false, 0, 1},
                                           LengthCase{1, 30, 5, 1, false, 0, 1},
                                           LengthCase{20, 30, 5, 1, true, 60, 14},    // bonus: its own length
                                           // Factors and levels at the ends of the int range neither overflow
                                           // nor trap; the cap still holds.
                                           LengthCase{20, 30, 1, kHighest, false, kHighest, 30},
                                           LengthCase{20, 30, -1, 1, false, kLowest, 30},
                                           LengthCase{20, 30, 1, kLowest, false, 5, 1},
                                           LengthCase{kHighest, kHighest, 5, 1, false, 100, kHighest}));

}  // namespace
}  // namespace dashvale
