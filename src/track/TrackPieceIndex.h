#pragma once

#include <cstddef>
#include <vector>

#include "korvel/core/Ref.h"

namespace dashvale {

class TrackPiece;

/// Which piece of a measured track holds a track distance, found by halving instead of a walk over every
/// piece (every racer asks each step). The answer is the one a walk in track order gives: the first piece
/// whose range holds the distance. The ranges are read when the track is measured; a track whose list of
/// pieces has changed since, or whose answer has gone, is walked as before.
class TrackPieceIndex {
public:
    void Measure(const std::vector<korvel::Ref<TrackPiece>>& pieces);
    TrackPiece* PieceAt(const std::vector<korvel::Ref<TrackPiece>>& pieces, float distance) const;

private:
    static TrackPiece* Walk(const std::vector<korvel::Ref<TrackPiece>>& pieces, float distance);

    /// Every range's start and end, sorted, without repeats: between two neighbours no range begins or ends.
    std::vector<float> bounds_;
    /// For the stretch from `bounds_[k]` to `bounds_[k + 1]`, the first piece holding it, or -1.
    std::vector<int> firstPiece_;
    std::size_t measuredCount_ = static_cast<std::size_t>(-1);
};

}  // namespace dashvale
