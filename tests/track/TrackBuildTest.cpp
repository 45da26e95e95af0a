/*
 * Builds whole tracks from level numbers, rhythms and chosen contents, then checks their geometry,
 * their racers and the lookups by distance. Most tests set rhythms, tuning or contents first, call
 * Build, and then read the resulting track and race, because those settings must be in place when
 * the pieces are chosen. Path nodes carry positions that grow along the track, and pieces cover
 * ranges of the same measure. The lookup tests compare the track's answers with a plain walk over
 * the nodes or pieces, also after parts have been removed or added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "items/PowerupItem.h"
#include "korvel/core/Transform.h"
#include "props/ObjectSpawner.h"
#include "racers/Opponent.h"
#include "racers/Player.h"
#include "services/GameEffect.h"
#include "track/FinishTrackPiece.h"
#include "track/PathNode.h"
#include "track/StartTrackPiece.h"
#include "track/TrackPieceIndex.h"
#include "track/TrackPieceSkin.h"
#include "track/TrackTestContext.h"

namespace dashvale::testing {
namespace {

using Shape = TrackPiece::TrackShapeType;
using ContentType = TrackPieceContent::TrackPieceContentType;

/// What tells two builds apart: shapes, contents, flips and where the pieces ended up.
std::vector<std::tuple<int, std::string, bool, float, float>> Fingerprint(const Track& track) {
    // The result holds plain values and no references to pieces, so it stays comparable after
    // another track has been built.
    std::vector<std::tuple<int, std::string, bool, float, float>> print;
    for (const auto& piece : track.allTrackPieces) {
        const TrackPieceContent* content = piece->trackPieceContent.Get();
        // A piece without contents is recorded with an empty name, so gaining or losing contents
        // changes the fingerprint too.
        print.emplace_back(static_cast<int>(piece->shape), content ? content->gameObject()->name : "", piece->flipped,
                           piece->transform()->position().x, piece->transform()->position().z);
    }
    return print;
}

TEST_F(TrackTest, DefaultLevelHasStartIntroTwentyPiecesOutroAndFinish) {
    Build(0);
    const std::vector<Shape> shapes = MainShapes();
    // Start, intro, 20 generated pieces, outro and finish make 24.
    ASSERT_EQ(shapes.size(), 24u);
    EXPECT_EQ(shapes.front(), Shape::Start);
    EXPECT_EQ(shapes.back(), Shape::Finish);
    EXPECT_TRUE(track->startPiece);
    EXPECT_TRUE(track->finishPiece);
    EXPECT_TRUE(track->finishPiece->isFinish);
    EXPECT_GT(track->length, 2500.0f);
    // The start piece is never cleared, so its skin must already show a plain open pipe.
    const TrackPieceSkin& skin = *track->startPiece->trackPieceSkin;
    // Index 2 is the middle of the five lanes, numbered 0 to 4.
    EXPECT_FALSE(skin.normalRoofLanes[2]->gameObject()->activeSelf());
    EXPECT_FALSE(skin.speedBoostFloorLanes[2]->gameObject()->activeSelf());
    EXPECT_TRUE(skin.normalFloorLanes[2]->gameObject()->activeSelf());
}

TEST_F(TrackTest, SameLevelBuildsTheSameTrackDownToContentsAndFlips) {
    const auto first = Fingerprint(Build(37));
    // The second build runs in the same fixture, so state left behind by the first one must not
    // influence the choices.
    const auto second = Fingerprint(Build(37));
    EXPECT_EQ(first, second);
    // A neighbouring level must differ, otherwise a fingerprint that never changes would pass the
    // check above.
    EXPECT_NE(first, Fingerprint(Build(38)));
}

TEST_F(TrackTest, PathNodePositionsStrictlyIncreaseOnEveryLevel) {
    tuning.config.trackMaxLength = 30;
    // A failed ASSERT leaves only this lambda, so the loop below still goes on to the remaining
    // levels; the label tells which one failed.
    auto check = [&](const Track& built, const std::string& label) {
        ASSERT_GT(built.pathNodes.size(), 2u) << label;
        for (std::size_t i = 1; i < built.pathNodes.size(); ++i) {
            // The order is strict: two nodes at the same position would leave a stretch of no
            // length between them.
            ASSERT_GT(built.pathNodes[i]->position, built.pathNodes[i - 1]->position) << label << " node " << i;
            ASSERT_EQ(built.pathNodes[i]->index, static_cast<int>(i));
            ASSERT_EQ(built.pathNodes[i]->previousNode.Get(), built.pathNodes[i - 1].Get());
        }
        // The track's length is the position of its last node, not a sum kept separately.
        EXPECT_FLOAT_EQ(built.length, built.pathNodes.back()->position) << label;
    };
    for (int level = 0; level <= 200; ++level) check(Build(level), "level " + std::to_string(level));
    check(Build(9, true), "bonus");
}

TEST_F(TrackTest, EveryShapeJoinsTheNextWithoutAGap) {
    DashvaleInitializer::trackRhythms = {"T1tS2T3srjcv"};
    Build(8);
    // One flag for each shape, indexed by the enum's value. The flags prove that the turns, the
    // spiral and the downhills really occur, without which the gap check would say little about
    // them.
    std::vector<bool> seen(TrackPiece::SHAPE_COUNT, false);
    for (const auto& piece : track->allTrackPieces) seen[static_cast<std::size_t>(piece->shape)] = true;
    for (Shape shape : {Shape::TurnLeft, Shape::TurnRight, Shape::Spiral, Shape::DownhillS, Shape::DownhillL}) {
        EXPECT_TRUE(seen[static_cast<std::size_t>(shape)]) << static_cast<int>(shape);
    }
    for (std::size_t i = 1; i < track->pathNodes.size(); ++i) {
        // Neighbours in this list include the last node of one piece and the first node of the
        // next, so a badly joined piece shows up as one long step.
        const float step = track->pathNodes[i]->position - track->pathNodes[i - 1]->position;
        ASSERT_LT(step, 15.0f) << "node " << i;
    }
    // Downhills drop, so the finish lies well below the start.
    EXPECT_LT(track->finishPiece->transform()->position().y, track->startPiece->transform()->position().y - 100.0f);
}

TEST_F(TrackTest, PieceRangesChainAlongTheTrack) {
    Build(5);
    for (const auto& piece : track->allTrackPieces) {
        EXPECT_LT(piece->startTrackPosition, piece->endTrackPosition);
        // The last piece has no successor, so the link is checked only where there is one.
        if (piece->nextTrackPiece) {
            // Compared exactly: a piece holds its start but not its end, so even a tiny difference
            // would leave a distance that belongs to no piece or to two.
            EXPECT_EQ(piece->endTrackPosition, piece->nextTrackPiece->startTrackPosition);
        }
    }
}

TEST_F(TrackTest, TurnsAlternateAndUpperCaseGivesTheRoof) {
    DashvaleInitializer::trackRhythms = {"tT"};
    UseOnly({});  // no contents, so the rhythm alone decides the roof
    Build(3);
    std::vector<TrackPiece*> generated;
    for (const auto& piece : track->allTrackPieces) {
        // Start, intro, outro and finish are no turns and drop out here, which leaves the 20
        // generated pieces.
        if (piece->shape == Shape::TurnLeft || piece->shape == Shape::TurnRight) generated.push_back(piece.Get());
    }
    ASSERT_EQ(generated.size(), 20u);
    for (std::size_t i = 1; i < generated.size(); ++i) {
        EXPECT_NE(generated[i]->shape, generated[i - 1]->shape) << i;
        // The two-letter rhythm repeats, so even indices come from t and have no roof, while odd
        // ones come from T and have one.
        const bool roofShown = generated[i]->trackPieceSkin->normalRoofLanes[2]->gameObject()->activeSelf();
        EXPECT_EQ(roofShown, i % 2 == 1) << i;
    }
}

TEST_F(TrackTest, BonusRhythmAlternatesCoinsAndPlainPieces) {
    Build(4, true);
    std::vector<Shape> shapes = MainShapes();
    EXPECT_EQ(shapes.front(), Shape::DownhillStart);
    EXPECT_EQ(shapes.back(), Shape::DownhillFinish);
    int generated = 0;
    // Two pieces are skipped at either end, so that only the generated stretch is counted.
    for (std::size_t i = 2; i + 2 < track->allTrackPieces.size(); ++i) {
        const TrackPiece& piece = *track->allTrackPieces[i];
        // A main piece is its own parent. Copies added for long contents point to another piece
        // and must not shift the alternation.
        if (piece.parentTrackPiece != &piece) continue;
        const TrackPieceContent* content = piece.trackPieceContent.Get();
        // The count starts at 0 with a coin piece, so coins fall on 0, 2, 4 and plain pieces on 1,
        // 3, 5.
        if (generated % 2 == 0) {
            ASSERT_NE(content, nullptr) << generated;
            EXPECT_EQ(content->type, ContentType::Coins);
        } else {
            EXPECT_EQ(content, nullptr) << generated;
        }
        ++generated;
    }
    EXPECT_EQ(generated, 20);
}

TEST_F(TrackTest, BonusTrackHasNoOpponentsAndAnEmptyFinish) {
    Build(4, true);
    EXPECT_TRUE(race->opponents.empty());
    EXPECT_TRUE(race->hiddenOpponents.empty());
    // The finish has no contents here, though the player is still created.
    EXPECT_FALSE(track->finishPiece->trackPieceContent);
    EXPECT_TRUE(The::player);
}

TEST_F(TrackTest, NormalTrackFillsTheGridAndHidesOpponentsAlongTheWay) {
    Build(2);
    // One spawn point is left for the player, the others make up the opponents' grid.
    const std::size_t grid = track->startPiece->spawnPoints.size() - 1;
    EXPECT_GE(grid, 5u);
    // Hidden opponents are part of the full list as well: with 5 on the grid and 3 hidden, the
    // list holds 8.
    EXPECT_EQ(race->opponents.size(), grid + race->hiddenOpponents.size());
    ASSERT_FALSE(race->hiddenOpponents.empty());
    for (const auto& hidden : race->hiddenOpponents) EXPECT_FALSE(hidden->gameObject()->activeSelf());
    // The last pieces before the finish stay free of waiting opponents.
    const std::size_t pieces = track->allTrackPieces.size();
    // Subtracting 8 covers the last eight pieces, the finish included.
    for (std::size_t j = pieces - 8; j < pieces; ++j) EXPECT_FALSE(track->allTrackPieces[j]->hiddenOpponent);
    // The player starts in last place, so the position equals the number of pawns.
    EXPECT_EQ(The::player->racePosition, static_cast<int>(race->pawns.size()));
}

// One tutorial level and whether its race is expected to have opponents.
struct TutorialCase {
    int tutorialLevel;
    bool opponents;
};

class TutorialOpponentTest : public TrackTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialOpponentTest, OnlyThePracticeRaceIsRacedAlone) {
    // Both save fields are set before the build, so that the build finds an unfinished tutorial at
    // the level asked for.
    Var::gameSaveData.levelPack.allTutorialsFinished = false;
    Var::gameSaveData.levelPack.tutorialLevel = GetParam().tutorialLevel;
    Build(GetParam().tutorialLevel);
    const Level& level = *resources->GetTutorialLevels()[static_cast<std::size_t>(GetParam().tutorialLevel)];
    // A tutorial level lists its pieces itself, so the number of main pieces must match that list
    // rather than the usual 24.
    EXPECT_EQ(MainShapes().size(), level.trackPieces.size());
    EXPECT_EQ(!race->opponents.empty(), GetParam().opponents);
    EXPECT_TRUE(The::player);
}

// Only level 0 is raced alone; levels 1 and 2 already have opponents.
INSTANTIATE_TEST_SUITE_P(Levels, TutorialOpponentTest,
                         ::testing::Values(TutorialCase{0, false}, TutorialCase{1, true}, TutorialCase{2, true}));

TEST_F(TrackTest, LongContentAddsCopiesThatFollowTheirPiece) {
    TrackPieceContent* longOne = Content("LongOne", ContentType::Obstacles);
    // A length of 3 stands for the main piece and two copies behind it.
    longOne->trackLength = 3;
    DashvaleInitializer::trackRhythms = {"oe"};
    UseOnly({longOne});
    Build(1);
    const auto& pieces = track->allTrackPieces;
    // Ends up as the index of the first piece that has contents, which is the main piece of a long
    // one.
    std::size_t at = 0;
    while (at < pieces.size() && !pieces[at]->trackPieceContent) ++at;
    // The main piece, its two copies and the piece after them take up the indices at to at + 3.
    ASSERT_LT(at + 3, pieces.size());
    TrackPiece& main = *pieces[at];
    ASSERT_EQ(main.additionalTrackPieces.size(), 2u);
    EXPECT_EQ(pieces[at + 1].Get(), main.additionalTrackPieces[0].Get());
    EXPECT_EQ(pieces[at + 2].Get(), main.additionalTrackPieces[1].Get());
    EXPECT_EQ(main.additionalTrackPieces[1]->parentTrackPiece.Get(), &main);
    EXPECT_FALSE(main.additionalTrackPieces[1]->useCulling);
    TrackPiece& next = *pieces[at + 3];
    // The link leads from main piece to main piece and passes over the copies that lie between
    // them in the list.
    EXPECT_EQ(main.nextTrackPiece.Get(), &next);
    // The next piece must join the end of the last copy, since the main piece's own end point lies
    // two lengths further back.
    const korvel::Vector3 attach = main.additionalTrackPieces[1]->endPoint->position();
    EXPECT_NEAR(korvel::math::Distance(next.transform()->position(), attach), 0.0f, 1e-3f);
}

TEST_F(TrackTest, PowerUpsKeepTheirSpacing) {
    TrackPieceContent* withPowerUp = Content("WithPowerUp", ContentType::Coins);
    korvel::GameObject* marker = engine.CreateGameObject("Marker", withPowerUp->transform());
    // The spawner sits below the contents, so each piece that gets these contents has a place for
    // a power-up.
    marker->AddComponent<PowerUpObjectSpawner>();
    DashvaleInitializer::trackRhythms = {"c"};
    UseOnly({withPowerUp});
    Build(1);
    std::vector<int> kept;
    // Counts only pieces with contents, so start, intro and other empty pieces do not widen the
    // spacing.
    int index = 0;
    for (const auto& piece : track->allTrackPieces) {
        if (!piece->trackPieceContent) continue;
        bool active = false;
        for (PowerupItem* item : piece->spawnedContentTransform->gameObject()->GetComponentsInChildren<PowerupItem>(true)) {
            // An item may exist and still be switched off, so its active flag decides whether the
            // piece counts as having a power-up.
            active = active || item->gameObject()->activeSelf();
        }
        if (active) kept.push_back(index);
        ++index;
    }
    // Of each five pieces in a row only the first keeps its power-up, though all of them offer
    // one.
    EXPECT_EQ(kept, (std::vector<int>{0, 5, 10, 15}));
}

TEST_F(TrackTest, FinishConfettiWaitsForARacerAtTheLine) {
    Build(0);
    engine.Frame(0.02);
    FinishTrackPiece& finish = *track->finishPiece;
    ASSERT_TRUE(finish.confettiEffect);
    ASSERT_TRUE(finish.centerNode);
    EXPECT_EQ(finish.centerNode->nodeType, PathNode::PathNodeType::Finish);
    EXPECT_FALSE(finish.confettiEffect->gameObject()->activeSelf());
    // Without a racer the finish node must leave the effect hidden; the same call with the player
    // shows it.
    finish.PathNodeTriggered(*finish.centerNode, nullptr);
    EXPECT_FALSE(finish.confettiEffect->gameObject()->activeSelf());
    finish.PathNodeTriggered(*finish.centerNode, The::player.Get());
    EXPECT_TRUE(finish.confettiEffect->gameObject()->activeSelf());
}

TEST_F(TrackTest, ARacerSteppingOntoTheFinishPieceSetsOffTheConfetti) {
    Build(0);
    engine.Frame(0.02);
    FinishTrackPiece& finish = *track->finishPiece;
    Player* player = The::player.Get();
    ASSERT_TRUE(player);
    ASSERT_TRUE(finish.confettiEffect);
    // A node on the piece before the finish leaves it hidden; the finish piece's first node sets it off.
    PathNode* before = finish.previousTrackPiece->LastSegment().LastPathNode();
    PathNode* entry = finish.FirstPathNode();
    ASSERT_TRUE(before && entry);
    // The effect must already go off at a node that is not the finish node itself, so the two have
    // to be different.
    ASSERT_NE(entry->nodeType, PathNode::PathNodeType::Finish);
    // The player is put straight onto the node instead of being raced there. Each call then
    // handles the current node and moves on to the following one.
    player->nextPathNode = before;
    player->GotoNextPathNode();
    EXPECT_FALSE(finish.confettiEffect->gameObject()->activeSelf());
    EXPECT_EQ(player->nextPathNode.Get(), entry);
    player->GotoNextPathNode();
    EXPECT_TRUE(finish.confettiEffect->gameObject()->activeSelf());
}

TEST_F(TrackTest, PointAtPositionInterpolatesBetweenNodes) {
    Build(0);
    const PathNode& a = *track->pathNodes[3];
    const PathNode& b = *track->pathNodes[4];
    // Halfway in track position must also be halfway in space, so the expected point is the mean
    // of the two nodes.
    const auto [mid, rotation] = track->GetPointAtPosition((a.position + b.position) / 2.0f);
    const korvel::Vector3 expected = (a.transform()->position() + b.transform()->position()) / 2.0f;
    EXPECT_NEAR(korvel::math::Distance(mid, expected), 0.0f, 1e-3f);
    // Exactly on a node it interpolates from the node before, which lands on that node.
    const auto [onNode, unused] = track->GetPointAtPosition(b.position);
    EXPECT_NEAR(korvel::math::Distance(onNode, b.transform()->position()), 0.0f, 1e-3f);
}

TEST_F(TrackTest, PointAtPositionAgreesWithAWalkOverEveryNode) {
    Build(3);
    ASSERT_GT(track->pathNodes.size(), 10u);
    // Positions before the start, at both ends and past the end, with negative zero as a further
    // form of the start.
    std::vector<float> asked{-5.0f, 0.0f, track->length, track->length + 10.0f, -0.0f};
    for (std::size_t i = 0; i + 1 < track->pathNodes.size(); ++i) {
        const float here = track->pathNodes[i]->position, next = track->pathNodes[i + 1]->position;
        // For each pair of nodes: the node itself, the next float above it, the middle, and the
        // last float below the next node. A lookup that picks the wrong neighbour would show at
        // these edges.
        asked.insert(asked.end(), {here, std::nextafter(here, next), (here + next) / 2.0f, std::nextafter(next, here)});
    }
    // Captures by reference, so each call answers from the node list as it is at that moment.
    const auto answers = [&] {
        std::vector<std::pair<korvel::Vector3, korvel::Quaternion>> points;
        for (const float position : asked) points.push_back(track->GetPointAtPosition(position));
        return points;
    };
    const auto expectSameAsAWalk = [&](const char* when) {
        const auto looked = answers();
        // A node list the track did not measure is walked node by node; a gone node changes no answer.
        track->pathNodes.push_back(nullptr);
        const auto walked = answers();
        // The null entry must go again, so that the next comparison starts from the list the track
        // measured.
        track->pathNodes.pop_back();
        for (std::size_t i = 0; i < asked.size(); ++i) {
            // Compared without tolerance: the fast lookup and the walk must give exactly the same
            // point.
            ASSERT_EQ(looked[i].first, walked[i].first) << when << ", at " << asked[i];
            ASSERT_EQ(looked[i].second, walked[i].second) << when << ", at " << asked[i];
        }
    };
    expectSameAsAWalk("as built");
    // A node that has gone (its piece destroyed) is passed over like before.
    track->pathNodes[5] = nullptr;
    // Two neighbouring nodes are missing, so the lookup has to reach over more than a single gap.
    track->pathNodes[6] = nullptr;
    expectSameAsAWalk("with two nodes gone");
}

// The plain reference for the lookups: the first piece in list order whose range holds the
// distance, start included and end excluded. References that are gone are skipped, and null is
// returned if nothing fits.
TrackPiece* FirstPieceHolding(const Track& track, float distance) {
    for (const auto& ref : track.allTrackPieces) {
        TrackPiece* piece = ref.Get();
        if (piece && piece->startTrackPosition <= distance && distance < piece->endTrackPosition) return piece;
    }
    return nullptr;
}

TEST_F(TrackTest, PieceAtADistanceIsTheFirstInTrackOrderThatHoldsIt) {
    Build(3);
    ASSERT_GT(track->allTrackPieces.size(), 5u);
    // Comparisons with NaN are false, so the reference finds no piece for it, and the track must
    // agree.
    std::vector<float> asked{-1.0f, track->length, track->length + 1.0f, std::nanf("")};
    for (const auto& ref : track->allTrackPieces) {
        for (const float bound : {ref->startTrackPosition, ref->endTrackPosition}) {
            // Each bound is asked for together with the nearest float on either side, where a
            // piece's range begins or stops.
            asked.insert(asked.end(), {bound, std::nextafter(bound, -1.0e9f), std::nextafter(bound, 1.0e9f)});
        }
        asked.push_back((ref->startTrackPosition + ref->endTrackPosition) / 2.0f);
    }
    const auto expectSame = [&](const char* when) {
        for (const float distance : asked) {
            ASSERT_EQ(track->PieceAt(distance), FirstPieceHolding(*track, distance)) << when << ", at " << distance;
        }
    };
    expectSame("as measured");
    // A main piece gone: its copies, later in the list, hold its stretch now.
    track->allTrackPieces[2]->gameObject()->SetActive(false);
    engine.Destroy(track->allTrackPieces[2]->gameObject());
    engine.Frame(0.02);
    expectSame("with a piece gone");
    // A piece added after measuring, over the start of the track, comes before none of the others.
    auto* late = engine.CreateGameObject("Late")->AddComponent<TrackPiece>();
    late->startTrackPosition = 0.0f;
    late->endTrackPosition = track->length;
    // Its range runs from 0 up to the track's length, so as first in the list it must now win over
    // the measured pieces there.
    track->allTrackPieces.insert(track->allTrackPieces.begin(), late);
    expectSame("with a piece added in front");
}

TEST(TrackPieceIndexTest, OverlappingRangesGiveTheFirstPieceInOrder) {
    korvel::Engine engine;
    Track* track = engine.CreateGameObject("Track")->AddComponent<Track>();
    // Overlaps, a copy of the first range later on, an empty range and one turned round.
    const std::pair<float, float> ranges[] = {{0, 100}, {50, 150}, {100, 200}, {0, 100}, {120, 120}, {300, 250}};
    for (const auto& [start, end] : ranges) {
        auto* piece = engine.CreateGameObject("Piece")->AddComponent<TrackPiece>();
        piece->startTrackPosition = start;
        piece->endTrackPosition = end;
        track->allTrackPieces.push_back(piece);
    }
    TrackPieceIndex index;
    index.Measure(track->allTrackPieces);
    // Distance 50 lies in the first two ranges and the first wins. At 100 the first has ended and
    // the second takes over, and 150 falls to the third. The empty range at 120 and the reversed
    // one at 260 hold nothing.
    for (const float distance : {-1.0f, 0.0f, 49.9f, 50.0f, 99.9f, 100.0f, 120.0f, 149.9f, 150.0f, 199.9f, 200.0f,
                                 260.0f, 300.0f}) {
        EXPECT_EQ(index.PieceAt(track->allTrackPieces, distance), FirstPieceHolding(*track, distance)) << distance;
    }
}

}  // namespace
}  // namespace dashvale::testing
