#pragma once

#include "korvel/core/Component.h"
#include "korvel/math/Math.h"

namespace dashvale {

/// Keeps its object's UI rectangle over a point of the 3D world, as the game camera sees it. Behind the
/// camera the projection would mirror the point onto the screen, so the rectangle is parked off screen there.
class WorldToCanvasRect final : public korvel::Component {
public:
    static constexpr float OFF_SCREEN = -10000.0f;  ///< canvas units, where a point behind the camera goes

    korvel::Vector3 worldPosition{0.0f};

    /// Follows `point` from now on and moves there at once.
    void SetWorldPosition(const korvel::Vector3& point);
    /// Puts the rectangle over the world point for the camera's current view.
    void Place();
    void LateUpdate() override;
};

}  // namespace dashvale
