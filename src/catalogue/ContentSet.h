#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvel/core/Ref.h"
#include "track/TrackPieceContent.h"

namespace dashvale {

/// Track-piece contents grouped by the overall level from which they may be used. An authored asset, or
/// built at start-up from the remote list; shared through `ContentSetPtr`.
class ContentSet {
public:
    int availableFromLevel = 0;
    bool useInRandomizedList = true;
    /// Templates; one may appear more than once, which raises its chance.
    std::vector<korvel::Ref<TrackPieceContent>> contents;
    std::string key;  ///< "ContentSet{level}": what the save's rotation queue stores; shared by equal levels

    void Initialize(int availableFromLevel, bool useInRandomizedList,
                    std::vector<korvel::Ref<TrackPieceContent>> contents);
    /// A uniformly random content of that type; none for `None` or when the set has none of it.
    const TrackPieceContent* GetRandomByType(TrackPieceContent::TrackPieceContentType contentType) const;
    /// The first content with that exact object name, or none.
    korvel::Ref<TrackPieceContent> FindByName(const std::string& name) const;

    static std::string KeyFor(int availableFromLevel);
};

using ContentSetPtr = std::shared_ptr<ContentSet>;

}  // namespace dashvale
