#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace dashvale {

class TrackPiece;

/// A point on a piece's centre line. Once the track has numbered and measured its nodes, `position` is the
/// distance coordinate every racer, the camera and the standings use.
class PathNode : public korvel::Component {
public:
    enum class PathNodeType { Normal = 0, Finish = 1 };

    PathNodeType nodeType = PathNodeType::Normal;  ///< a racer passing a `Finish` node crosses the line
    bool allowSideJumps = true;  ///< a racer may leave the pipe sideways through a roof hole near here
    int index = 0;               ///< running number along the whole track, from 0
    korvel::Ref<PathNode> nextNode;
    korvel::Ref<PathNode> previousNode;
    float position = 0.0f;  ///< track units from the track's first node
    korvel::Ref<TrackPiece> owner;

    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
