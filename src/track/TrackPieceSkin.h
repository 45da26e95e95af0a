#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "track/TrackPieceContent.h"

namespace korvel {
class Transform;
}

namespace dashvale {

/// The visible geometry of a piece and its lane objects; the lane states it carries are what the pawn
/// physics reads to find holes, speed lanes and the roof.
class TrackPieceSkin : public korvel::Component {
public:
    using Lanes = TrackPieceContent::Lanes;
    using Segment = TrackPieceContent::TrackPieceSegmentType;

    korvel::Ref<korvel::Transform> geometryHolder;     ///< receives the geometry skin's material
    korvel::Ref<korvel::Transform> environmentHolder;  ///< side decoration; receives the palette
    std::vector<korvel::Ref<korvel::Transform>> normalFloorLanes;  ///< one per lane index
    std::vector<korvel::Ref<korvel::Transform>> speedBoostFloorLanes;
    std::vector<korvel::Ref<korvel::Transform>> normalRoofLanes;
    std::vector<korvel::Ref<korvel::Transform>> speedBoostRoofLanes;
    Lanes floorSegmentTypes = Lanes(TrackPieceContent::LANE_COUNT, Segment::Normal);
    Lanes roofSegmentTypes = Lanes(TrackPieceContent::LANE_COUNT, Segment::Hole);

    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
