#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ContentSet.h"
#include "config/RemoteContentCatalogue.h"

namespace dashvale {

/// Resolves the remote content sets and tutorial levels against the built-in contents and keeps the result
/// in the initializer's lists, which then take the place of the built-in sets and levels.
class RemoteContentResolver final : public RemoteContentCatalogue {
public:
    /// A remote tutorial level longer than this is dropped: a hand-made level is short, and the build of a
    /// longer one would stall the start of the race.
    static constexpr std::size_t MAX_TUTORIAL_PIECES = 100;

    RemoteContentResolver(ContentSetPtr allContent, std::vector<ContentSetPtr> finishLineContentSets);

    void AddContentSet(const ContentSetStruct& remote) override;
    /// A level that could not be raced (no start piece first, no finish after it, a shape the game does not
    /// have, too many pieces) is dropped with a warning; the built-in levels stand in when none remain.
    void AddTutorialLevel(const RemoteLevel& remote) override;

private:
    /// Why the level cannot be raced, or none when it can.
    static std::optional<std::string> UnraceableReason(const RemoteLevel& remote);
    /// A finish piece's content comes only from the finish-line sets, never from every content.
    korvel::Ref<TrackPieceContent> FindFinishLineContent(const std::string& name) const;

    ContentSetPtr allContent_;
    std::vector<ContentSetPtr> finishLineContentSets_;
    int tutorialLevelsSeen_ = 0;  ///< numbers the levels in the warnings as the document lists them
};

}  // namespace dashvale
