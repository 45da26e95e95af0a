#include "catalogue/RemoteContentResolver.h"

#include <utility>

#include "catalogue/Level.h"
#include "config/ContentSetStruct.h"
#include "config/DashvaleInitializer.h"
#include "config/RemoteLevel.h"

namespace dashvale {

RemoteContentResolver::RemoteContentResolver(ContentSetPtr allContent, std::vector<ContentSetPtr> finishLineContentSets)
    : allContent_(std::move(allContent)), finishLineContentSets_(std::move(finishLineContentSets)) {}

void RemoteContentResolver::AddContentSet(const ContentSetStruct& remote) {
    std::vector<korvel::Ref<TrackPieceContent>> contents;
    for (const std::string& name : remote.contents) {
        // An unknown name is skipped: the remote list may name contents of a newer build.
        korvel::Ref<TrackPieceContent> content = allContent_ ? allContent_->FindByName(name) : nullptr;
        if (content) contents.push_back(content);
    }
    if (contents.empty()) return;
    auto set = std::make_shared<ContentSet>();
    set->Initialize(remote.startLevel, remote.useInRandomizedList, std::move(contents));
    DashvaleInitializer::contentSets.push_back(std::move(set));
}

void RemoteContentResolver::AddTutorialLevel(const RemoteLevel& remote) {
    auto level = std::make_shared<Level>();
    for (const RemoteLevel::RemoteTrackPiece& remotePiece : remote.trackPieces) {
        Level::ManualTrackPiece piece;
        piece.shape = static_cast<TrackPiece::TrackShapeType>(remotePiece.shape);
        piece.enableRoof = remotePiece.enableRoof;
        if (!remotePiece.contentKey.empty()) {
            piece.content = piece.shape == TrackPiece::TrackShapeType::Finish
                                ? FindFinishLineContent(remotePiece.contentKey)
                                : (allContent_ ? allContent_->FindByName(remotePiece.contentKey) : nullptr);
        }
        piece.RefreshName();
        level->trackPieces.push_back(std::move(piece));
    }
    if (level->trackPieces.size() > 1) DashvaleInitializer::tutorialLevels.push_back(std::move(level));
}

korvel::Ref<TrackPieceContent> RemoteContentResolver::FindFinishLineContent(const std::string& name) const {
    for (const ContentSetPtr& set : finishLineContentSets_) {
        if (!set) continue;
        if (korvel::Ref<TrackPieceContent> content = set->FindByName(name)) return content;
    }
    return {};
}

}  // namespace dashvale
