#pragma once

#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"

namespace korvel {
class Transform;
}

namespace dashvale {

/// One framing of the game camera: where it looks from and how wide. The camera keeps one per game state and a
/// few special ones; shop tabs carry their own.
class CameraOrientation {
public:
    korvel::Vector3 offset{0.0f};                ///< of the look-at point from the target, world axes
    korvel::Vector3 rotation{51.0f, 0.0f, 0.0f};  ///< Euler degrees, relative to the track direction
    float distance = 8.0f;                       ///< world units behind the look-at point
    float fieldOfView = 41.0f;                   ///< degrees, vertical
    /// When set, the camera's target follows this node instead of the player.
    korvel::Ref<korvel::Transform> transform;

    CameraOrientation() = default;
    CameraOrientation(const CameraOrientation& sourceOrientation) = default;
    CameraOrientation& operator=(const CameraOrientation& sourceOrientation) = default;
    CameraOrientation(const korvel::Vector3& newOffset, const korvel::Vector3& newRotation, float newDistance,
                      float newFieldOfView)
        : offset(newOffset), rotation(newRotation), distance(newDistance), fieldOfView(newFieldOfView) {}
};

}  // namespace dashvale
