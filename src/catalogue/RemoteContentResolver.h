#pragma once

#include <vector>

#include "catalogue/ContentSet.h"
#include "config/RemoteContentCatalogue.h"

namespace dashvale {

/// Resolves the remote content sets and tutorial levels against the built-in contents and keeps the result
/// in the initializer's lists, which then take the place of the built-in sets and levels.
class RemoteContentResolver final : public RemoteContentCatalogue {
public:
    RemoteContentResolver(ContentSetPtr allContent, std::vector<ContentSetPtr> finishLineContentSets);

    void AddContentSet(const ContentSetStruct& remote) override;
    void AddTutorialLevel(const RemoteLevel& remote) override;

private:
    /// A finish piece's content comes only from the finish-line sets, never from every content.
    korvel::Ref<TrackPieceContent> FindFinishLineContent(const std::string& name) const;

    ContentSetPtr allContent_;
    std::vector<ContentSetPtr> finishLineContentSets_;
};

}  // namespace dashvale
