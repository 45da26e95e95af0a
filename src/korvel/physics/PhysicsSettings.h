#pragma once

#include <array>
#include <cstdint>

#include "korvel/math/Math.h"

namespace korvel {

/// Bit per layer (0-31) of a game object, as used by ray casts and the collision matrix.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;

constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << static_cast<unsigned>(layer & 31); }

/// Whether a query sees trigger volumes: as the world's settings say, always, or never.
enum class QueryTriggers { UseGlobal, Collide, Ignore };

/// Engine-wide physics settings, given to the world when it is created; the world's setters change them later.
struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};  ///< units/s²
    bool queriesHitTriggers = false;      ///< ray casts see trigger volumes unless asked otherwise
    /// Ray casts see a mesh triangle only from its front, the side (v1 − v0) × (v2 − v0) points to.
    bool queriesHitBackfaces = false;
    float defaultMaxAngularVelocity = 7.0f;  ///< rad/s, for bodies that set none
    int solverIterations = 10;
    /// A body that stays slower than these for two seconds falls asleep (Bullet's own 0.8 and 1.0 would stop
    /// a slowly tumbling body in mid-turn).
    float sleepLinearVelocity = 0.1f;   ///< units/s
    float sleepAngularVelocity = 0.1f;  ///< rad/s

    /// Row a, bit b: layers a and b collide. Kept symmetric by the setters.
    std::array<LayerMask, kLayerCount> collisionMatrix = DefaultMatrix();

    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool LayersCollide(int a, int b) const { return (collisionMatrix[a & 31] & LayerBit(b)) != 0; }

private:
    static constexpr std::array<LayerMask, kLayerCount> DefaultMatrix() {
        std::array<LayerMask, kLayerCount> rows{};
        rows.fill(kAllLayers);
        return rows;
    }
};

}  // namespace korvel
