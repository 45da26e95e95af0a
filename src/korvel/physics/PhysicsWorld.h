#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

#include "korvel/app/PerEngine.h"
#include "korvel/core/FrameSystem.h"
#include "korvel/math/Math.h"
#include "korvel/physics/Collision.h"
#include "korvel/physics/PhysicsSettings.h"

namespace korvel {

class Collider;
class Engine;
class Rigidbody;

/// The rigid-body simulation of one engine, on Bullet. Each physics step it moves kinematic bodies and moved
/// static shapes to their transforms, advances Bullet by exactly one step, writes the dynamic bodies' poses
/// back, and then raises the contact and trigger hooks it collected (never from inside Bullet's step, so a
/// hook may change the world freely).
///
/// The app owns it and creates it after the engine (it is destroyed first); `PhysicsWorld::Of(engine)` finds
/// it. Colliders and bodies of an engine without a world keep their settings and do nothing.
class PhysicsWorld final : public FrameSystem, public PerEngine<PhysicsWorld> {
public:
    explicit PhysicsWorld(Engine& engine, const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const PhysicsSettings& settings() const { return settings_; }
    Vector3 gravity() const { return settings_.gravity; }
    void SetGravity(const Vector3& value);
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const { return !settings_.LayersCollide(a, b); }
    void SetQueriesHitTriggers(bool value) { settings_.queriesHitTriggers = value; }

    /// The nearest shape on layers in `layerMask` that the ray from `origin` along `direction` meets within
    /// `maxDistance`. A ray that starts inside a convex shape does not hit that shape.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = math::Infinity, LayerMask layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    /// `Raycast` for each of `directions` from one origin, into the matching entry of `hits` (cleared first;
    /// the extra entries of the longer span stay empty). The same hits as one call per ray, with the scene
    /// searched once for the whole fan: for short feelers cast together every step.
    void RaycastFan(const Vector3& origin, std::span<const Vector3> directions, float maxDistance, LayerMask layerMask,
                    std::span<std::optional<RaycastHit>> hits, QueryTriggers triggers = QueryTriggers::UseGlobal) const;

    /// Moves kinematic bodies and moved static shapes to their transforms now (each step does it anyway);
    /// for ray casts that must see objects moved since the last step.
    void SyncTransforms();

    void FixedStep(float dt) override;
    void Render() override;  ///< poses of interpolated bodies for drawing

    bool isStepping() const { return stepping_; }
    std::size_t bodyCount() const;
    std::size_t colliderCount() const;

    /// For the components: they join and leave the world as they are enabled and disabled.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// The body's simulation flags (kinematic, gravity, mass) have changed.
    void RefreshBody(Rigidbody& body);
    Rigidbody* BodyOf(const Collider& collider) const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    Engine& engine_;
    PhysicsSettings settings_;
    std::unique_ptr<Impl> impl_;
    bool stepping_ = false;
};

}  // namespace korvel
