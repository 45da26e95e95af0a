/*
 * Fills a content set and looks up its track-piece templates, either at random by type or by exact
 * object name. Both lookups skip empty references and return nothing when no entry matches.
 */
#include "catalogue/ContentSet.h"

#include <utility>

#include "korvel/core/Format.h"
#include "korvel/core/GameObject.h"
#include "korvel/math/Random.h"

namespace dashvale {

void ContentSet::Initialize(int availableFrom, bool randomized, std::vector<korvel::Ref<TrackPieceContent>> list) {
    availableFromLevel = availableFrom;
    useInRandomizedList = randomized;
    contents = std::move(list);
    // Derived from the level just stored; changing availableFromLevel directly later leaves the
    // old key in place.
    key = KeyFor(availableFromLevel);
}

// Level 12 gives "ContentSet12".
std::string ContentSet::KeyFor(int availableFrom) { return korvel::Format("ContentSet{0}", availableFrom); }

const TrackPieceContent* ContentSet::GetRandomByType(TrackPieceContent::TrackPieceContentType contentType) const {
    if (contentType == TrackPieceContent::TrackPieceContentType::None) return nullptr;
    std::vector<const TrackPieceContent*> matching;
    for (const auto& content : contents) {
        if (content && content->type == contentType) matching.push_back(content.Get());
    }
    // Must come before the draw, which would otherwise index an empty vector.
    if (matching.empty()) return nullptr;
    return matching[static_cast<std::size_t>(korvel::Random::Range(0, static_cast<int>(matching.size())))];
}

korvel::Ref<TrackPieceContent> ContentSet::FindByName(const std::string& name) const {
    for (const auto& content : contents) {
        if (content && content->gameObject()->name == name) return content;
    }
    return {};
}

}  // namespace dashvale
