#include "track/TrackSeam.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/ContentSet.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/math/Random.h"

namespace dashvale {
namespace {

using Shape = TrackPiece::TrackShapeType;
using Segment = TrackPieceContent::TrackPieceSegmentType;

constexpr TrackSeam::LaneMask Bit(int lane) { return 1u << static_cast<unsigned>(lane); }

/// The same lanes seen from the other side of the pipe.
TrackSeam::LaneMask Mirrored(TrackSeam::LaneMask lanes) {
    TrackSeam::LaneMask mirrored = 0;
    for (int lane = 0; lane < TrackPieceContent::LANE_COUNT; ++lane) {
        if (lanes & Bit(lane)) mirrored |= Bit(TrackPieceContent::LANE_COUNT - 1 - lane);
    }
    return mirrored;
}

std::string NameOf(const TrackPieceContent* content) {
    return content ? content->gameObject()->name : std::string("no content");
}

}  // namespace

TrackSeam::LaneMask TrackSeam::OpenLanes(Shape shape, const TrackPieceContent* content) {
    if (!content || shape == Shape::Spiral || shape == Shape::Finish || shape == Shape::DownhillFinish) return ALL_LANES;
    // A lane the content does not list keeps the plain floor the piece was cleared to.
    LaneMask open = ALL_LANES;
    const int listed = std::min(static_cast<int>(content->floorSegmentTypes.size()), TrackPieceContent::LANE_COUNT);
    for (int lane = 0; lane < listed; ++lane) {
        if (content->floorSegmentTypes[static_cast<std::size_t>(lane)] == Segment::Hole) open &= ~Bit(lane);
    }
    // Whether it comes out mirrored is drawn only when it is put down, and copies never are: count only
    // lanes that are floor either way.
    if (content->canBeFlipped) open &= Mirrored(open);
    if (content->type == TrackPieceContent::TrackPieceContentType::BigJump) open |= Bit(TrackPieceContent::MIDDLE_LANE);
    return open;
}

TrackSeam::LaneMask TrackSeam::ExitLanes(const TrackPiece& piece) {
    return OpenLanes(piece.shape, piece.trackPieceContent.Get());
}

const TrackPieceContent* TrackSeam::Joining(const ContentSet* set, LaneMask exit, Shape shape,
                                            TrackPieceContent::TrackPieceContentType type,
                                            const TrackPieceContent* drawn) {
    if (Joins(exit, OpenLanes(shape, drawn))) return drawn;
    std::vector<const TrackPieceContent*> joining;
    if (set) {
        for (const korvel::Ref<TrackPieceContent>& ref : set->contents) {
            const TrackPieceContent* content = ref.Get();
            if (content && content->type == type && Joins(exit, OpenLanes(shape, content))) joining.push_back(content);
        }
    }
    const TrackPieceContent* chosen =
        joining.empty() ? nullptr
                        : joining[static_cast<std::size_t>(korvel::Random::Range(0, static_cast<int>(joining.size())))];
    korvel::Log::Debug("Track: ", NameOf(drawn), " has no floor where the piece before ends; ", NameOf(chosen),
                       " instead");
    return chosen;
}

}  // namespace dashvale
