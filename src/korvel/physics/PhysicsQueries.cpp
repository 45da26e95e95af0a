#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "korvel/physics/PhysicsWorldImpl.h"
#include "korvel/physics/Rigidbody.h"

namespace korvel {
namespace {

/// Bullet needs a finite ray; this is longer than any level.
constexpr float kLongestRay = 1.0e5f;

/// Keeps the nearest hit whose shape passes the layer mask and the trigger rule.
class NearestHit final : public btCollisionWorld::RayResultCallback {
public:
    NearestHit(const PhysicsWorld::Impl& impl, LayerMask mask, bool hitTriggers)
        : impl_(impl), mask_(mask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if ((impl_.QueryLayers(object) & mask_) == 0) return false;
        return hitTriggers_ || !impl_.InfoOf(object).trigger;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionObject& object = *result.m_collisionObject;
        int child = 0;
        if (static_cast<RecordKind>(object.getUserIndex3()) == RecordKind::Body) {
            // A compound reports which of its children the ray met; each child has its own layer.
            child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
            const BodyRecord& record = impl_.bodies[static_cast<std::uint32_t>(object.getUserIndex())];
            if (child < 0 || child >= static_cast<int>(record.children.size())) return m_closestHitFraction;
            if ((LayerBit(impl_.shapes[record.children[static_cast<std::size_t>(child)]].layer) & mask_) == 0) {
                return m_closestHitFraction;
            }
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = &object;
        child_ = child;
        normal_ = normalInWorldSpace ? result.m_hitNormalLocal
                                     : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    int child() const { return child_; }
    btVector3 normal() const { return normal_; }

private:
    const PhysicsWorld::Impl& impl_;
    LayerMask mask_;
    bool hitTriggers_;
    int child_ = 0;
    btVector3 normal_{0, 0, 0};
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                LayerMask layerMask, QueryTriggers triggers) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || layerMask == 0) return std::nullopt;
    const float reach = std::min(maxDistance, kLongestRay);
    const Vector3 unit = direction / length;
    const bool hitTriggers =
        triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && settings_.queriesHitTriggers);

    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * reach);
    NearestHit nearest(*impl_, layerMask, hitTriggers);
    if (!settings_.queriesHitBackfaces) nearest.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    impl_->world.rayTest(from, to, nearest);
    if (!nearest.hasHit()) return std::nullopt;

    const PairSide side = impl_->SideOf(*nearest.m_collisionObject, nearest.child());
    RaycastHit hit;
    hit.distance = nearest.m_closestHitFraction * reach;
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(FromBullet(nearest.normal()));
    hit.collider = static_cast<Collider*>(ObjectRegistry::Resolve(side.collider));
    hit.rigidbody = static_cast<Rigidbody*>(ObjectRegistry::Resolve(side.rigidbody));
    if (!hit.collider) return std::nullopt;
    return hit;
}

}  // namespace korvel
