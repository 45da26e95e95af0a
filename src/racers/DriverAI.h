#pragma once

#include <optional>
#include <vector>

#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"

namespace dashvale {

class Obstacle;

/// The opponent's driving rules, kept apart from the pawn so each can be read and checked on its own:
/// when to run cheaply, when to throttle, and where to point. Headings are degrees from the track direction,
/// positive toward +x, within the pawn's turn limit.
class DriverAI {
public:
    DriverAI() = delete;

    static constexpr float CHEAP_MODE_DISTANCE = 20.0f;  ///< behind the player, beyond which nobody watches
    static constexpr float CENTRING_LIMIT = 20.0f;       ///< lateral offset past which the driver heads back
    static constexpr float CENTRING_ANGLE = 30.0f;       ///< degrees
    static constexpr float RANDOM_DIRECTION_RANGE = 20.0f;  ///< degrees either side, drawn at every path node

    /// More than `CHEAP_MODE_DISTANCE` behind the player: graphics off, simplified movement.
    static bool FarBehindPlayer(float playerLead);
    /// Within the attention distance ahead of the player (or behind it): worth throttling.
    static bool WithinAttention(float playerLead);
    /// Back toward the middle when far out on the wall, else the driver's own random heading.
    static float CentringDirection(float positionX, float randomDirection);
    /// The heading that swerves around the obstacles whose avoidance sphere holds `position` (world); the
    /// last of them in list order decides. None when no obstacle is in range.
    static std::optional<float> AvoidanceDirection(const korvel::Vector3& position, const korvel::Vector3& right,
                                                   const std::vector<korvel::Ref<Obstacle>>& obstacles);
};

}  // namespace dashvale
