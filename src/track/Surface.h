#pragma once

#include <vector>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"

namespace korvel {
class Transform;
}

namespace dashvale {

class JumpRamp;

/// Tells the pawn physics how to treat a collidable part of a piece or a content.
class Surface : public korvel::Component {
public:
    enum class SurfaceType { Normal = 0, SpeedBoost = 1 };

    bool instaKill = false;  ///< authored; no rule reads it
    SurfaceType type = SurfaceType::Normal;  ///< `SpeedBoost` speeds up a grounded racer
    bool isGround = true;
    bool useAsFloor = false;  ///< with `isGround`, a floor a racer can stand on
    bool isJumpRamp = false;
    korvel::Ref<JumpRamp> jumpRamp;  ///< found on the same object when the surface is created
    bool wallCollisions = true;      ///< a racer hitting the side bounces off
    int cameraType = 0;              ///< a `GameCamera` camera type number; authored, no rule reads it
    std::vector<korvel::Ref<korvel::Transform>> pathNodes;  ///< an editor outline only

    void Awake() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    bool IsFloor() const { return isGround && useAsFloor; }
};

/// A trigger volume of water.
class Liquid : public Surface {};

/// A solid thing on the track that racers bounce off and opponents steer around.
class Obstacle : public Surface {
public:
    /// Added to a racer's velocity on a hit: x scaled by the obstacle's world x scale, z as is, y ignored.
    korvel::Vector3 addedBounceVelocity{0.0f};
    korvel::Vector3 avoidanceCenter{0.0f};  ///< local space
    float avoidanceRadius = 10.0f;
    korvel::Vector3 preferredAvoidanceDirection{0.0f};  ///< local space
};

}  // namespace dashvale
