/*
 * Puts a track piece together and switches its parts on and off. Both Initialize forms end the
 * same way: CreateContent places a content on the piece, then Setup ties the path nodes to the
 * piece and adds the decorations of both sides. A random choice among the suitable contents comes
 * first when only a set is given. The lane switches and SetActive work on objects held by the
 * skin, and the lane switches do nothing when there is no skin.
 */
#include "track/TrackPiece.h"

#include "catalogue/ContentSet.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "racers/Opponent.h"
#include "track/PathNode.h"
#include "track/TrackPieceContent.h"
#include "track/TrackPieceSkin.h"

namespace dashvale {

namespace {

void SetActiveAll(const std::vector<korvel::Ref<korvel::Transform>>& lanes, bool active) {
    for (const auto& lane : lanes) {
        if (lane) lane->gameObject()->SetActive(active);
    }
}

}  // namespace

void TrackPiece::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(endPoint);
    visit(pathNodes);
    visit(spawnPoints);
    visit(obstacleSpawnPoint);
    visit(trackPieceSkin);
    visit(previousTrackPiece);
    visit(nextTrackPiece);
    visit(hiddenOpponent);
    visit(parentTrackPiece);
    visit(additionalTrackPieces);
    visit(trackPieceContent);
    visit(spawnedContentTransform);
}

// The pick is an index into the suitable contents alone, so it relies on the integer Range leaving
// out its upper bound.
void TrackPiece::Initialize(const ContentSet& obstacleSet) {
    std::vector<const TrackPieceContent*> suitable;
    for (const auto& content : obstacleSet.contents) {
        if (content && content->AllowsShape(shape)) suitable.push_back(content.Get());
    }
    // Nothing suitable still leaves a usable piece: path nodes and decorations are set up, only
    // the content is absent. Returning here also keeps the pick below from indexing an empty list.
    if (suitable.empty()) {
        korvel::Log::Error("No suitable track piece content was found for ", gameObject()->name);
        Setup();
        return;
    }
    Initialize(suitable[static_cast<std::size_t>(korvel::Random::Range(0, static_cast<int>(suitable.size())))]);
}

void TrackPiece::Initialize(const TrackPieceContent* content) {
    CreateContent(content);
    Setup();
}

void TrackPiece::PathNodeTriggered(PathNode& /*node*/, Pawn* /*pawn*/) {}

void TrackPiece::Setup() {
    SetupPathNodes();
    CreateEnvironmentProps(false);
    CreateEnvironmentProps(true);
}

void TrackPiece::SetupPathNodes() {
    for (const auto& node : pathNodes) {
        if (node) node->owner = this;
    }
}

// Changes only which lane objects are shown; the lane states recorded in the skin stay as they
// were.
void TrackPiece::ClearLanes() {
    TrackPieceSkin* skin = trackPieceSkin.Get();
    if (!skin) return;
    SetActiveAll(skin->normalFloorLanes, true);
    SetActiveAll(skin->speedBoostFloorLanes, false);
    SetActiveAll(skin->normalRoofLanes, false);
    SetActiveAll(skin->speedBoostRoofLanes, false);
}

void TrackPiece::ToggleNormalRoof(bool enableRoof) {
    if (TrackPieceSkin* skin = trackPieceSkin.Get()) SetActiveAll(skin->normalRoofLanes, enableRoof);
}

void TrackPiece::SetActive(bool active) {
    gameObject()->SetActive(active);
    TrackPieceSkin* skin = trackPieceSkin.Get();
    // CreateContent may have moved the decoration holder out from under this piece, so switching
    // the piece alone would not reach it.
    if (skin && skin->environmentHolder) skin->environmentHolder->gameObject()->SetActive(active);
}

PathNode* TrackPiece::FirstPathNode() const {
    return pathNodes.empty() ? nullptr : pathNodes.front().Get();
}

PathNode* TrackPiece::LastPathNode() const {
    return pathNodes.empty() ? nullptr : pathNodes.back().Get();
}

TrackPiece& TrackPiece::LastSegment() {
    // Searches from the back and skips empty references: with copies A and B where B is gone, the
    // answer is A.
    for (auto it = additionalTrackPieces.rbegin(); it != additionalTrackPieces.rend(); ++it) {
        if (TrackPiece* copy = it->Get()) return *copy;
    }
    return *this;
}

}  // namespace dashvale
