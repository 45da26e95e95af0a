/*
 * Turns remote descriptions into game objects by looking up their content names, and appends the
 * results to the static lists of DashvaleInitializer. Content sets tolerate unknown names and
 * vanish only when no name resolves. Tutorial levels are checked as a whole first, then converted
 * piece by piece, and an unknown content merely leaves its piece empty. Nothing here clears the
 * lists, so whoever feeds in a document again has to empty them beforehand.
 */
#include "catalogue/RemoteContentResolver.h"

#include <algorithm>
#include <utility>

#include "catalogue/Level.h"
#include "config/ContentSetStruct.h"
#include "config/DashvaleInitializer.h"
#include "config/RemoteLevel.h"
#include "korvel/core/Log.h"

namespace dashvale {
namespace {

using Shape = TrackPiece::TrackShapeType;

// Takes the raw number from the document, so it can be asked before the value is converted to the
// enum.
bool IsStart(int shape) {
    return shape == static_cast<int>(Shape::Start) || shape == static_cast<int>(Shape::DownhillStart);
}

bool IsFinish(int shape) {
    return shape == static_cast<int>(Shape::Finish) || shape == static_cast<int>(Shape::DownhillFinish);
}

}  // namespace

RemoteContentResolver::RemoteContentResolver(ContentSetPtr allContent, std::vector<ContentSetPtr> finishLineContentSets)
    : allContent_(std::move(allContent)), finishLineContentSets_(std::move(finishLineContentSets)) {}

void RemoteContentResolver::AddContentSet(const ContentSetStruct& remote) {
    std::vector<korvel::Ref<TrackPieceContent>> contents;
    for (const std::string& name : remote.contents) {
        // An unknown name is skipped: the remote list may name contents of a newer build.
        korvel::Ref<TrackPieceContent> content = allContent_ ? allContent_->FindByName(name) : nullptr;
        if (content) {
            contents.push_back(content);
        } else {
            korvel::Log::Warning("Remote content set from level ", remote.startLevel, " names the unknown content \"",
                                 name, "\"; it is left out");
        }
    }
    // An empty set is not kept, so a document with only unknown names adds nothing and cannot
    // displace the built-in sets.
    if (contents.empty()) return;
    auto set = std::make_shared<ContentSet>();
    set->Initialize(remote.startLevel, remote.useInRandomizedList, std::move(contents));
    DashvaleInitializer::contentSets.push_back(std::move(set));
}

void RemoteContentResolver::AddTutorialLevel(const RemoteLevel& remote) {
    // Counted before any check, so dropped levels use up a number too: if the second level is
    // dropped, the next one is still reported as 3.
    const int number = ++tutorialLevelsSeen_;
    if (const std::optional<std::string> reason = UnraceableReason(remote)) {
        korvel::Log::Warning("Remote tutorial level ", number, " ", *reason, "; the level is dropped");
        return;
    }
    auto level = std::make_shared<Level>();
    for (const RemoteLevel::RemoteTrackPiece& remotePiece : remote.trackPieces) {
        Level::ManualTrackPiece piece;
        // The cast relies on UnraceableReason having refused shapes outside 0 to SHAPE_COUNT - 1;
        // a level with fewer than two pieces skips that check but is discarded below.
        piece.shape = static_cast<Shape>(remotePiece.shape);
        piece.enableRoof = remotePiece.enableRoof;
        // An empty key means a piece without content and gives no warning; only a name that fails
        // to resolve is reported.
        if (!remotePiece.contentKey.empty()) {
            piece.content = piece.shape == Shape::Finish
                                ? FindFinishLineContent(remotePiece.contentKey)
                                : (allContent_ ? allContent_->FindByName(remotePiece.contentKey) : nullptr);
            if (!piece.content) {
                korvel::Log::Warning("Remote tutorial level ", number, " names the unknown content \"",
                                     remotePiece.contentKey, "\" on a ", Level::ShapeName(piece.shape),
                                     " piece; the piece stays empty");
            }
        }
        // Has to follow the shape and content assignments, since the label is built from both.
        piece.RefreshName();
        level->trackPieces.push_back(std::move(piece));
    }
    // Levels with no piece or one piece end here silently, because UnraceableReason gives no
    // reason for them.
    if (level->trackPieces.size() > 1) DashvaleInitializer::tutorialLevels.push_back(std::move(level));
}

std::optional<std::string> RemoteContentResolver::UnraceableReason(const RemoteLevel& remote) {
    const std::vector<RemoteLevel::RemoteTrackPiece>& pieces = remote.trackPieces;
    // One piece is no level at all and is dropped without a word, as it always was.
    if (pieces.size() < 2) return std::nullopt;
    // The limit itself is allowed: 100 pieces pass and 101 are refused. Testing the size first
    // also bounds the scans below.
    if (pieces.size() > MAX_TUTORIAL_PIECES) {
        return "has " + std::to_string(pieces.size()) + " pieces, more than " + std::to_string(MAX_TUTORIAL_PIECES);
    }
    const auto unknown = std::ranges::find_if(pieces, [](const RemoteLevel::RemoteTrackPiece& piece) {
        return piece.shape < 0 || piece.shape >= TrackPiece::SHAPE_COUNT;
    });
    if (unknown != pieces.end()) return "has the unknown shape " + std::to_string(unknown->shape);
    // The racers are placed on the first piece, and the race ends only on a finish.
    if (!IsStart(pieces.front().shape)) return "does not begin with a start piece";
    // The search starts at the second piece, which exists because shorter levels have already
    // returned. The finish may stand anywhere after the start; it need not be last.
    if (std::none_of(pieces.begin() + 1, pieces.end(), [](const auto& piece) { return IsFinish(piece.shape); })) {
        return "has no finish piece after its start";
    }
    return std::nullopt;
}

// Sets are searched in list order and the first one that knows the name wins; an empty reference
// means that none does.
korvel::Ref<TrackPieceContent> RemoteContentResolver::FindFinishLineContent(const std::string& name) const {
    for (const ContentSetPtr& set : finishLineContentSets_) {
        if (!set) continue;
        if (korvel::Ref<TrackPieceContent> content = set->FindByName(name)) return content;
    }
    return {};
}

}  // namespace dashvale
