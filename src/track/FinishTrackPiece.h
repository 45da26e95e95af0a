#pragma once

#include "korvel/core/Ref.h"
#include "track/TrackPiece.h"

namespace dashvale {

class GameEffect;

/// The last piece of a track: the finish arch, its confetti, and the node finishing racers are brought to.
class FinishTrackPiece : public TrackPiece {
public:
    korvel::Ref<GameEffect> confettiEffect;  ///< hidden until a racer triggers one of the piece's nodes
    korvel::Ref<korvel::Transform> progressPoint;  ///< authored; no rule reads it
    korvel::Ref<korvel::Transform> centerPoint;    ///< authored; no rule in use reads it
    korvel::Ref<PathNode> centerNode;

    void Start() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
    void PathNodeTriggered(PathNode& node, Pawn* pawn) override;
};

}  // namespace dashvale
