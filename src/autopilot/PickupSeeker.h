#pragma once

namespace dashvale {
class Player;
class Track;
}  // namespace dashvale

namespace dashvale::autopilot {

class RoutePlan;

/// What the pickups lying ahead are worth to the driver, as rewards on a route plan: a coin a little, a chest
/// key or a power-up more. Every reward is small beside what a hole, an obstacle or a remembered crash
/// costs, so the plan only swerves for a pickup where that is safe. Nothing is sought that no longer counts:
/// keys past the race's share, coins a held magnet pulls in by itself.
class PickupSeeker {
public:
    static constexpr float COIN_VALUE = 1.5f;
    static constexpr float KEY_VALUE = 12.0f;
    static constexpr float POWER_UP_VALUE = 10.0f;
    static constexpr float HELD_POWER_UP_VALUE = 3.0f;  ///< another power-up only replaces the one held
    static constexpr float COIN_HALF_WIDTH = 1.6f;    ///< units across either side a coin is met at
    static constexpr float PICKUP_HALF_WIDTH = 2.5f;  ///< keys and power-ups reach further
    static constexpr float NEAREST = 3.0f;            ///< track units: nearer than this it is too late to swerve
    static constexpr float SURFACE_REACH = 4.0f;  ///< units off the pipe's surface a pickup is still driven through

    void Mark(const Player& player, const Track& track, RoutePlan& plan) const;

    /// The place across the pipe to drive at for a pickup at (`frameX`, `frameY`) of the path frame: where it
    /// lies on the surface, or, for one hanging in the air (over a jump), the floor under it, where the
    /// ramp that reaches it starts.
    static float PlaceOf(float frameX, float frameY);
};

}  // namespace dashvale::autopilot
