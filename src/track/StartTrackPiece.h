#pragma once

#include "korvel/core/Ref.h"
#include "track/TrackPiece.h"

namespace dashvale {

/// The first piece of a track, carrying the start grid in its spawn points.
class StartTrackPiece : public TrackPiece {
public:
    korvel::Ref<korvel::Transform> progressPoint;  ///< authored; no rule reads it

    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
