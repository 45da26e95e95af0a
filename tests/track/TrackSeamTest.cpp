#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "korvel/core/Transform.h"
#include "track/TrackPieceSkin.h"
#include "track/TrackSeam.h"
#include "track/TrackTestContext.h"

namespace dashvale::testing {
namespace {

using Shape = TrackPiece::TrackShapeType;
using ContentType = TrackPieceContent::TrackPieceContentType;
using Segment = TrackPieceContent::TrackPieceSegmentType;

bool Shown(const std::vector<korvel::Ref<korvel::Transform>>& lanes, int lane) {
    const auto index = static_cast<std::size_t>(lane);
    return index < lanes.size() && lanes[index] && lanes[index]->gameObject()->activeSelf();
}

const TrackPieceContent* ContentOf(const TrackPiece& segment) {
    const TrackPiece* owner = segment.parentTrackPiece.Get();
    return owner ? owner->trackPieceContent.Get() : nullptr;
}

std::string NameOf(const TrackPiece& segment) {
    const TrackPieceContent* content = ContentOf(segment);
    return content ? content->gameObject()->name : std::string("plain");
}

/// The floor lanes a segment shows, plain or speed, read off its skin's lane objects: what a racer sees.
std::vector<bool> ShownFloor(const TrackPiece& segment) {
    std::vector<bool> floor(TrackPieceContent::LANE_COUNT, true);
    const TrackPieceSkin* skin = segment.trackPieceSkin.Get();
    if (!skin) return floor;
    for (int lane = 0; lane < TrackPieceContent::LANE_COUNT; ++lane) {
        floor[static_cast<std::size_t>(lane)] =
            Shown(skin->normalFloorLanes, lane) || Shown(skin->speedBoostFloorLanes, lane);
    }
    // A big jump's ramp stands over its middle from where the piece begins and carries racers past its end.
    const TrackPieceContent* content = ContentOf(segment);
    if (content && content->type == ContentType::BigJump) floor[TrackPieceContent::MIDDLE_LANE] = true;
    return floor;
}

/// Every seam of the built track where no floor lane goes on from one segment into the next.
std::vector<std::string> ClosedSeams(const Track& track) {
    std::vector<std::string> closed;
    for (std::size_t i = 1; i < track.allTrackPieces.size(); ++i) {
        const TrackPiece& before = *track.allTrackPieces[i - 1];
        const TrackPiece& after = *track.allTrackPieces[i];
        const std::vector<bool> exit = ShownFloor(before), entry = ShownFloor(after);
        bool open = false;
        for (std::size_t lane = 0; lane < exit.size(); ++lane) open = open || (exit[lane] && entry[lane]);
        if (!open) closed.push_back("segment " + std::to_string(i) + ": " + NameOf(before) + " -> " + NameOf(after));
    }
    return closed;
}

/// The contents of the generated main pieces in order (intro, outro, start and finish left out), "" for none.
std::vector<std::string> GeneratedContents(const Track& track, const NorvanGameConfig& config) {
    std::vector<std::string> names;
    for (const auto& piece : track.allTrackPieces) {
        if (piece->parentTrackPiece != piece.Get()) continue;
        const TrackPieceContent* content = piece->trackPieceContent.Get();
        names.push_back(content ? content->gameObject()->name : "");
    }
    const auto intro = static_cast<std::ptrdiff_t>(1 + config.trackIntroLength);
    const auto outro = static_cast<std::ptrdiff_t>(1 + config.trackOutroLength);
    if (static_cast<std::ptrdiff_t>(names.size()) <= intro + outro) return {};
    return std::vector<std::string>(names.begin() + intro, names.end() - outro);
}

class TrackSeamTest : public TrackTest {
protected:
    /// A set of the built-in contents of these names, used for every normal level.
    void UseNamed(const std::vector<std::string>& names) {
        std::vector<korvel::Ref<TrackPieceContent>> contents;
        for (const std::string& name : names) {
            korvel::Ref<TrackPieceContent> content = resources->allContent->FindByName(name);
            ASSERT_TRUE(content) << name;
            contents.push_back(content);
        }
        UseOnly(std::move(contents));
    }
};

TEST_F(TrackSeamTest, EveryBuiltSeamLeavesAFloorLaneToDriveOn) {
    struct Case {
        const char* rhythm;
        std::vector<std::string> contents;  ///< empty: the built-in content sets of each level
    } cases[] = {
        {"VvVc", {}},
        {"COOJVcoore", {}},
        {"vv", {}},
        {"JvJrVs", {}},
        {"VRVJ", {}},
        // Pairs of these meet hole to floor at every lane, one way round or both.
        {"VvVc", {"VoidStepping", "VoidRampLeap", "VoidSpeedBridge", "VoidMiddle", "CoinLineMiddle"}},
        {"vr", {"VoidSpeedBridge", "RampOverHole"}},
        // The level that stopped the autopilot: a big jump over a hole straight into stepping stones.
        {"COOJVcoore", {"TunnelWalls", "BlockGates", "BigJumpGap", "VoidStepping", "CoinTunnel"}},
    };
    tuning.config.trackMaxLength = 30;
    const std::vector<ContentSetPtr> builtIn = resources->trackPieceContentSets;
    for (const Case& c : cases) {
        DashvaleInitializer::trackRhythms = {c.rhythm};
        resources->trackPieceContentSets = builtIn;
        if (!c.contents.empty()) UseNamed(c.contents);
        for (int level = 0; level <= 60; level += 3) {
            const std::vector<std::string> closed = ClosedSeams(Build(level));
            EXPECT_TRUE(closed.empty()) << c.rhythm << " level " << level << ": " << closed.front();
        }
    }
}

TEST_F(TrackSeamTest, ABigJumpStillLeadsIntoSteppingStones) {
    // Its ramp throws racers over the stepping stones' first stretch: nothing needs mending there.
    DashvaleInitializer::trackRhythms = {"JV"};
    UseNamed({"BigJumpGap", "VoidStepping"});
    const std::vector<std::string> contents = GeneratedContents(Build(5), tuning.config);
    ASSERT_FALSE(contents.empty());
    for (std::size_t i = 0; i < contents.size(); ++i) {
        EXPECT_EQ(contents[i], i % 2 == 0 ? "BigJumpGap" : "VoidStepping") << "piece " << i;
    }
}

TEST_F(TrackSeamTest, AClosedSeamTakesAnotherContentOfTheKindOrNone) {
    struct Case {
        const char* rhythm;
        std::vector<std::string> contents;
        std::vector<std::string> allowed;  ///< what the generated pieces may get
    } cases[] = {
        // Stepping stones and a ramp leap never meet: once one is down, every void after it is the same.
        {"V", {"VoidStepping", "VoidRampLeap"}, {"VoidStepping", "VoidRampLeap"}},
        // Nothing of the ramp kind meets the speed bridge, so the ramp pieces go without content.
        {"Vr", {"VoidSpeedBridge", "RampOverHole"}, {"VoidSpeedBridge", ""}},
    };
    for (const Case& c : cases) {
        DashvaleInitializer::trackRhythms = {c.rhythm};
        UseNamed(c.contents);
        for (int level = 0; level < 12; ++level) {
            const std::vector<std::string> contents = GeneratedContents(Build(level), tuning.config);
            ASSERT_GT(contents.size(), 2u);
            for (std::size_t i = 0; i < contents.size(); ++i) {
                const auto& allowed = c.allowed;
                EXPECT_NE(std::find(allowed.begin(), allowed.end(), contents[i]), allowed.end())
                    << c.rhythm << " level " << level << " piece " << i << ": " << contents[i];
                if (contents[i] != "" && c.rhythm[1] == '\0') {
                    EXPECT_EQ(contents[i], contents[0]) << c.rhythm << " level " << level << " piece " << i;
                }
            }
            EXPECT_TRUE(ClosedSeams(*track).empty()) << c.rhythm << " level " << level;
        }
    }
}

TEST_F(TrackSeamTest, OpenLanesCountWhatIsFloorWhicheverWayTheContentIsMirrored) {
    struct Case {
        const char* floor;
        bool flippable;
        ContentType type;
        Shape shape;
        TrackSeam::LaneMask open;
    } cases[] = {
        {"HHNNN", true, ContentType::Void, Shape::WidePipe, 0b00100},
        {"HHNNN", false, ContentType::Void, Shape::WidePipe, 0b11100},
        {"NHNHN", true, ContentType::Void, Shape::WidePipe, 0b10101},
        {"HSHSH", true, ContentType::Coins, Shape::TurnLeft, 0b01010},
        {"HNHNH", true, ContentType::BigJump, Shape::WidePipe, 0b01110},
        {"HHHHH", true, ContentType::Spiral, Shape::Spiral, TrackSeam::ALL_LANES},
        {"HNH", false, ContentType::Void, Shape::WidePipe, 0b11010},  // unlisted lanes stay plain floor
    };
    for (const Case& c : cases) {
        TrackPieceContent* content = Content(c.floor, c.type);
        content->canBeFlipped = c.flippable;
        content->floorSegmentTypes.clear();
        for (const char* lane = c.floor; *lane; ++lane) {
            content->floorSegmentTypes.push_back(*lane == 'H'   ? Segment::Hole
                                                 : *lane == 'S' ? Segment::SpeedLane
                                                                : Segment::Normal);
        }
        EXPECT_EQ(TrackSeam::OpenLanes(c.shape, content), c.open) << c.floor << (c.flippable ? " flippable" : "");
    }
    EXPECT_EQ(TrackSeam::OpenLanes(Shape::WidePipe, nullptr), TrackSeam::ALL_LANES);
}

}  // namespace
}  // namespace dashvale::testing
