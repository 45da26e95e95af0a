/*
 * Checks which track pieces are shown or hidden as the player moves, from the decision for one
 * piece up to whole tracks. Decide is tried alone with numbers on either side of its limits. Cull
 * and Follow then run over tracks laid by TrackOfPieces, and ActivePieces reads the result back.
 * Follow belongs to a culler that lives on between calls, so it is held against a fresh Cull pass
 * over an identical second track.
 */
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "korvel/core/Engine.h"
#include "save/Var.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "world/TrackCulling.h"

namespace dashvale {
namespace {

using V = TrackCulling::Visibility;

struct CullCase {
    const char* name;
    float start;
    float end;
    // False spares a piece from being hidden once it is behind the player; too far ahead it is
    // hidden all the same.
    bool useCulling;
    float z;  ///< the player's track distance
    V expected;
};

class TrackCullingDecideTest : public ::testing::TestWithParam<CullCase> {};

TEST_P(TrackCullingDecideTest, ShowsOnlyWhatIsNearThePlayer) {
    const CullCase& c = GetParam();
    EXPECT_EQ(TrackCulling::Decide(c.start, c.end, c.useCulling, c.z), c.expected);
}

// Cases built from these limits stay on the edge if the distances are tuned. Both edges count as
// out of range: a piece starting exactly kAhead in front is hidden, and one starting 0.01 nearer
// is shown.
constexpr float kAhead = Var::DRAW_DISTANCE;
constexpr float kBehind = Var::BACK_DRAW_DISTANCE;

// The case name becomes part of the test name, so it must be unique and hold nothing but letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, TrackCullingDecideTest,
    ::testing::Values(CullCase{"StartsExactlyDrawDistanceAhead", 100.0f + kAhead, 600.0f, true, 100.0f, V::Hide},
                      CullCase{"StartsJustInsideDrawDistance", 100.0f + kAhead - 0.01f, 600.0f, true, 100.0f, V::Show},
                      CullCase{"StartsFarAhead", 2000.0f, 2100.0f, true, 100.0f, V::Hide},
                      CullCase{"EndsExactlyBackDistanceBehind", 0.0f, 100.0f - kBehind, true, 100.0f, V::Hide},
                      CullCase{"EndsJustInsideBackDistance", 0.0f, 100.0f - kBehind + 0.01f, true, 100.0f, V::Show},
                      CullCase{"UnderThePlayer", 90.0f, 120.0f, true, 100.0f, V::Keep},
                      CullCase{"StartsWhereThePlayerIs", 100.0f, 120.0f, true, 100.0f, V::Keep},
                      CullCase{"EndsWhereThePlayerIs", 80.0f, 100.0f, true, 100.0f, V::Keep},
                      CullCase{"FarBehindButNeverCulledBehind", 0.0f, 10.0f, false, 500.0f, V::Keep},
                      CullCase{"AheadButNeverCulledBehindIsStillCulledAhead", 900.0f, 950.0f, false, 100.0f, V::Hide}),
    [](const auto& param) { return std::string(param.param.name); });

struct PieceRange {
    float start, end;
    bool useCulling;
};

// Pieces are listed in the order of the ranges, so an index into allTrackPieces matches the index
// of its range.
Track* TrackOfPieces(korvel::Engine& engine, const char* name, std::span<const PieceRange> ranges) {
    auto* track = engine.CreateGameObject(name)->AddComponent<Track>();
    for (const PieceRange& range : ranges) {
        auto* piece = engine.CreateGameObject("Piece", track->transform())->AddComponent<TrackPiece>();
        piece->startTrackPosition = range.start;
        piece->endTrackPosition = range.end;
        piece->useCulling = range.useCulling;
        track->allTrackPieces.push_back(piece);
    }
    return track;
}

// Reads each piece's own switch, not whether its parents are active too.
std::vector<bool> ActivePieces(const Track& track) {
    std::vector<bool> states;
    for (const auto& piece : track.allTrackPieces) states.push_back(piece->gameObject()->activeSelf());
    return states;
}

TEST(TrackCullingTest, APassOverTheTrackHidesFarPiecesAndLeavesPassedCopiesOn) {
    korvel::Engine engine;
    const PieceRange ranges[] = {{0, 100, true}, {100, 200, false}, {200, 600, true}, {600, 700, true}};
    Track* track = TrackOfPieces(engine, "Track", ranges);
    const auto active = [&] { return ActivePieces(*track); };
    // The last piece starts 550 ahead and must be hidden, while the third starts 150 ahead and
    // stays on.
    TrackCulling::Cull(*track, 50.0f);
    EXPECT_EQ(active(), (std::vector<bool>{true, true, true, false}));
    // The last piece is now 200 ahead and has to come back on. The first ended 300 behind and goes
    // off; the second is behind as well but has useCulling false, so it stays.
    TrackCulling::Cull(*track, 400.0f);
    EXPECT_EQ(active(), (std::vector<bool>{false, true, true, true}));
}

TEST(TrackCullingTest, FollowingThePlayerShowsWhatAFullPassWouldAtEveryStep) {
    korvel::Engine engine;
    const PieceRange ranges[] = {
        {0, 100, true}, {100, 200, false}, {200, 600, true}, {600, 700, true}, {700, 1500, true}};
    const auto build = [&](const char* name) { return TrackOfPieces(engine, name, ranges); };
    const auto active = [](const Track& track) { return ActivePieces(track); };
    Track* followed = build("Followed");
    Track* passed = build("Passed");
    // One culler serves all the steps, so whatever it remembers from one step is carried into the
    // next.
    TrackCulling culling;
    const struct Step {
        const char* what;
        float z;
        int switchedOff;  ///< a piece someone else switches off before the step, or -1
        bool newPieces;   ///< the track's pieces are replaced before the step, as by a new level
    } steps[] = {
        {"the start", 50.0f, -1, false},
        {"a little further, nothing changes", 60.0f, -1, false},
        {"far down the track", 400.0f, -1, false},
        {"a piece switched off behind the culler's back", 400.0f, 3, false},
        {"near the end", 900.0f, -1, false},
        {"sent back up the track", 150.0f, -1, false},
        {"a new level's pieces", 150.0f, -1, true},
        {"on into the new level", 650.0f, -1, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.newPieces) {
            for (Track* track : {followed, passed}) {
                for (const auto& piece : track->allTrackPieces) piece->gameObject()->SetActive(false);
                track->allTrackPieces.clear();
            }
            // The new pieces sit on new Track objects, while the culler is still the one that
            // followed the old track.
            followed = build("Followed");
            passed = build("Passed");
        }
        if (step.switchedOff >= 0) {
            for (Track* track : {followed, passed}) {
                track->allTrackPieces[static_cast<std::size_t>(step.switchedOff)]->SetActive(false);
            }
        }
        culling.Follow(*followed, step.z);
        // Cull is called without a culler object, so its result depends on the track and the
        // distance and serves as the reference.
        TrackCulling::Cull(*passed, step.z);
        EXPECT_EQ(active(*followed), active(*passed));
    }
}

}  // namespace
}  // namespace dashvale
