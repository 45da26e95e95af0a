#include "track/TrackPieceIndex.h"

#include <algorithm>

#include "track/TrackPiece.h"

namespace dashvale {

void TrackPieceIndex::Measure(const std::vector<korvel::Ref<TrackPiece>>& pieces) {
    bounds_.clear();
    firstPiece_.clear();
    for (const korvel::Ref<TrackPiece>& ref : pieces) {
        if (const TrackPiece* piece = ref.Get()) {
            bounds_.push_back(piece->startTrackPosition);
            bounds_.push_back(piece->endTrackPosition);
        }
    }
    std::sort(bounds_.begin(), bounds_.end());
    bounds_.erase(std::unique(bounds_.begin(), bounds_.end()), bounds_.end());
    // A few dozen pieces, once a level: each stretch looks through them all.
    for (std::size_t k = 0; k + 1 < bounds_.size(); ++k) {
        int first = -1;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const TrackPiece* piece = pieces[i].Get();
            if (piece && piece->startTrackPosition <= bounds_[k] && bounds_[k + 1] <= piece->endTrackPosition) {
                first = static_cast<int>(i);
                break;
            }
        }
        firstPiece_.push_back(first);
    }
    measuredCount_ = pieces.size();
}

TrackPiece* TrackPieceIndex::PieceAt(const std::vector<korvel::Ref<TrackPiece>>& pieces, float distance) const {
    if (pieces.size() != measuredCount_) return Walk(pieces, distance);
    const auto above = std::upper_bound(bounds_.begin(), bounds_.end(), distance);
    // Before the first start, at or past the last end, or not a number: no range holds it.
    if (above == bounds_.begin() || above == bounds_.end()) return nullptr;
    const int first = firstPiece_[static_cast<std::size_t>(above - bounds_.begin() - 1)];
    if (first < 0) return nullptr;
    TrackPiece* piece = pieces[static_cast<std::size_t>(first)].Get();
    // Gone since, or moved: the walk gives the answer.
    if (!piece || !(piece->startTrackPosition <= distance && distance < piece->endTrackPosition)) {
        return Walk(pieces, distance);
    }
    return piece;
}

TrackPiece* TrackPieceIndex::Walk(const std::vector<korvel::Ref<TrackPiece>>& pieces, float distance) {
    for (const korvel::Ref<TrackPiece>& ref : pieces) {
        TrackPiece* piece = ref.Get();
        if (piece && piece->startTrackPosition <= distance && distance < piece->endTrackPosition) return piece;
    }
    return nullptr;
}

}  // namespace dashvale
