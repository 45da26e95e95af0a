/*
 * Lays single pieces, with or without contents, and checks which lanes are shown, which lane types
 * the skin stores and whether a racer may respawn there. The fixture prepares a piece in the same
 * steps for each test, and Patterned makes contents with a chosen floor and roof. Flips are
 * random, so the flip tests go through several seeds and require that a flipped piece really
 * occurred. The tests for copies and for an unsuitable set do the steps by hand, since they need a
 * different last call.
 */
#include <gtest/gtest.h>

#include "korvel/core/Log.h"
#include "korvel/core/Transform.h"
#include "track/PathNode.h"
#include "korvel/math/Random.h"
#include "track/TrackPieceSkin.h"
#include "track/TrackTestContext.h"

namespace dashvale::testing {
namespace {

using Shape = TrackPiece::TrackShapeType;
using Segment = TrackPieceContent::TrackPieceSegmentType;
using Lanes = TrackPieceContent::Lanes;

/// One piece laid the way the track lays it, without the rest of the track.
class PieceContentTest : public TrackTest {
protected:
    // Each call makes its own holder track, so pieces laid in one test do not share one.
    // Initialize comes last, which lets the contents' roof lanes win over the roof flag: the
    // pattern cases show roof lanes although the flag is off.
    TrackPiece& Lay(Shape shape, const TrackPieceContent* content, bool roof = false) {
        Track* holder = engine.CreateGameObject("Track")->AddComponent<Track>();
        TrackPiece* piece = engine.Instantiate(resources->GetTrackPiece(shape), holder->transform());
        holder->SetTrackPieceSkin(*piece);
        piece->ClearLanes();
        piece->ToggleNormalRoof(roof);
        piece->Initialize(content);
        return *piece;
    }

    // Flipping is off unless asked for, so lane patterns can be compared in the order they are
    // written.
    TrackPieceContent* Patterned(const Lanes& floor, const Lanes& roof, bool canFlip = false) {
        TrackPieceContent* content = Content("Patterned", TrackPieceContent::TrackPieceContentType::Void);
        content->floorSegmentTypes = floor;
        content->roofSegmentTypes = roof;
        content->canBeFlipped = canFlip;
        content->allowedShapes = {Shape::WidePipe, Shape::TurnLeft, Shape::TurnRight, Shape::Spiral};
        return content;
    }

    static bool Shown(const std::vector<korvel::Ref<korvel::Transform>>& lanes, int i) {
        return lanes[static_cast<std::size_t>(i)]->gameObject()->activeSelf();
    }
};

TEST_F(PieceContentTest, WithoutContentAPieceKeepsPlainFloorAndItsRoofFlag) {
    for (bool roof : {false, true}) {
        TrackPiece& piece = Lay(Shape::WidePipe, nullptr, roof);
        const TrackPieceSkin& skin = *piece.trackPieceSkin;
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(Shown(skin.normalFloorLanes, i));
            EXPECT_FALSE(Shown(skin.speedBoostFloorLanes, i));
            // Without contents the roof flag alone decides, for all five roof lanes alike.
            EXPECT_EQ(Shown(skin.normalRoofLanes, i), roof);
            EXPECT_FALSE(Shown(skin.speedBoostRoofLanes, i));
        }
        EXPECT_TRUE(piece.canRespawnOn);
    }
}

struct LaneCase {
    Lanes floor;
    Lanes roof;
    bool respawn;
};

class LanePatternTest : public PieceContentTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(LanePatternTest, ContentLanesShowAsPlainSpeedOrHole) {
    const LaneCase& c = GetParam();
    TrackPiece& piece = Lay(Shape::WidePipe, Patterned(c.floor, c.roof));
    const TrackPieceSkin& skin = *piece.trackPieceSkin;
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A hole matches neither type, so both the plain and the speed lane must be hidden there.
        EXPECT_EQ(Shown(skin.normalFloorLanes, i), c.floor[k] == Segment::Normal) << i;
        EXPECT_EQ(Shown(skin.speedBoostFloorLanes, i), c.floor[k] == Segment::SpeedLane) << i;
        EXPECT_EQ(Shown(skin.normalRoofLanes, i), c.roof[k] == Segment::Normal) << i;
        EXPECT_EQ(Shown(skin.speedBoostRoofLanes, i), c.roof[k] == Segment::SpeedLane) << i;
    }
    // The stored types are checked next to the visible lanes, because the two could drift apart.
    EXPECT_EQ(skin.floorSegmentTypes, c.floor);
    EXPECT_EQ(skin.roofSegmentTypes, c.roof);
    EXPECT_EQ(piece.canRespawnOn, c.respawn);
}

constexpr Segment N = Segment::Normal, S = Segment::SpeedLane, H = Segment::Hole;

// The first floor has its hole in the middle lane and forbids respawning; the second has holes
// only at the edges and allows it.
INSTANTIATE_TEST_SUITE_P(Patterns, LanePatternTest,
                         ::testing::Values(LaneCase{{N, S, H, S, N}, {H, H, H, H, H}, false},
                                           LaneCase{{H, N, N, N, H}, {N, N, N, N, N}, true},
                                           LaneCase{{S, S, S, S, S}, {H, S, N, S, H}, true}));

TEST_F(PieceContentTest, SpiralIgnoresTheContentLanes) {
    // These contents would leave no floor at all, yet the spiral keeps its plain floor and can be
    // respawned on.
    TrackPiece& piece = Lay(Shape::Spiral, Patterned({H, H, H, H, H}, {N, N, N, N, N}));
    EXPECT_TRUE(piece.canRespawnOn);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Shown(piece.trackPieceSkin->normalFloorLanes, i));
}

TEST_F(PieceContentTest, TurnsMirrorTheirContentWhateverTheFlip) {
    bool sawFlip = false;
    for (int seed = 0; seed < 12; ++seed) {
        for (Shape shape : {Shape::TurnRight, Shape::TurnLeft}) {
            // The seed is set before each piece is laid, so the flip depends on the seed and not
            // on the pieces laid before.
            korvel::Random::InitState(seed);
            TrackPiece& piece = Lay(shape, Patterned({N, N, S, H, H}, {H, H, H, H, H}, true));
            // The sign of the x scale follows the direction of the turn alone: -1 to the left, 1
            // to the right, flipped or not.
            const float expected = shape == Shape::TurnLeft ? -1.0f : 1.0f;
            EXPECT_FLOAT_EQ(piece.trackPieceContent->transform()->localScale().x, expected);
            // The lanes follow the flip even where the look does not.
            const Lanes floor = piece.flipped ? Lanes{H, H, S, N, N} : Lanes{N, N, S, H, H};
            EXPECT_EQ(piece.trackPieceSkin->floorSegmentTypes, floor);
            sawFlip = sawFlip || piece.flipped;
        }
    }
    // Without one flipped piece among the seeds, only the unflipped order would have been tested.
    EXPECT_TRUE(sawFlip);
}

TEST_F(PieceContentTest, CopiesOfALongContentTakeItsLanesAndRespawnRule) {
    TrackPieceContent* content = Patterned({N, H, H, H, N}, {H, H, H, H, H});
    Track* holder = engine.CreateGameObject("Track")->AddComponent<Track>();
    TrackPiece* copy = engine.Instantiate(resources->GetTrackPiece(Shape::WidePipe), holder->transform());
    holder->SetTrackPieceSkin(*copy);
    copy->ClearLanes();
    // The copy gets no main piece here, so the lanes are expected in the order written: the middle
    // one a hole, the outer one shown.
    copy->SpawnAdditionalPieceRoofs(content);
    EXPECT_FALSE(copy->canRespawnOn);
    EXPECT_FALSE(Shown(copy->trackPieceSkin->normalFloorLanes, 2));
    EXPECT_TRUE(Shown(copy->trackPieceSkin->normalFloorLanes, 0));
    // What the wheels read matches what is drawn.
    EXPECT_EQ(copy->trackPieceSkin->floorSegmentTypes, (Lanes{N, H, H, H, N}));
}

TEST_F(PieceContentTest, CopiesOfALongContentFollowTheMainPiecesFlip) {
    bool sawFlip = false, sawUnflipped = false;
    for (int seed = 0; seed < 12; ++seed) {
        korvel::Random::InitState(seed);
        const TrackPieceContent* content = Patterned({N, N, S, H, H}, {H, H, H, H, H}, true);
        TrackPiece& piece = Lay(Shape::WidePipe, content);
        TrackPiece* copy = engine.Instantiate(resources->GetTrackPiece(Shape::WidePipe), piece.transform());
        // Lay returns only the piece, so its holder track is reached through the parent.
        piece.transform()->parent()->GetComponent<Track>()->SetTrackPieceSkin(*copy);
        // The main piece must be known before the lanes are set, as the copy takes over its flip.
        copy->parentTrackPiece = &piece;
        copy->ClearLanes();
        copy->SpawnAdditionalPieceRoofs(content);
        EXPECT_EQ(copy->trackPieceSkin->floorSegmentTypes, piece.trackPieceSkin->floorSegmentTypes) << seed;
        // Lane 0 is plain as written. Flipped, the row N, N, S, H, H becomes H, H, S, N, N and
        // lane 0 turns into a hole.
        EXPECT_EQ(Shown(copy->trackPieceSkin->normalFloorLanes, 0), !piece.flipped) << seed;
        (piece.flipped ? sawFlip : sawUnflipped) = true;
    }
    EXPECT_TRUE(sawFlip && sawUnflipped);
}

TEST_F(PieceContentTest, ContentSetWithoutSuitableContentLeavesThePieceEmpty) {
    ContentSet set;
    set.Initialize(0, false, {Content("OnlyForSpirals", TrackPieceContent::TrackPieceContentType::Spiral)});
    // The only contents in the set now allow nothing but spirals, while the piece laid below is a
    // wide pipe.
    set.contents.front()->allowedShapes = {Shape::Spiral};
    Track* holder = engine.CreateGameObject("Track")->AddComponent<Track>();
    TrackPiece* piece = engine.Instantiate(resources->GetTrackPiece(Shape::WidePipe), holder->transform());
    piece->Initialize(set);
    EXPECT_FALSE(piece->trackPieceContent);
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Error, "No suitable track piece content was found for"));
    // Finding no contents must not cut the set-up short: the nodes still have to know their piece.
    for (const auto& node : piece->pathNodes) EXPECT_EQ(node->owner.Get(), piece);
}

}  // namespace
}  // namespace dashvale::testing
