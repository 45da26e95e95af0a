#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <vector>

#include "korvel/physics/PhysicsWorldImpl.h"
#include "korvel/physics/Rigidbody.h"

namespace korvel {
namespace {

/// Bullet needs a finite ray; this is longer than any level.
constexpr float kLongestRay = 1.0e5f;
/// Added around a fan's bounds so rounding never drops a box a single ray's walk would have reached.
constexpr float kFanBoundsPad = 1.0e-3f;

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

/// Every object whose broadphase box meets some bounds and passes the layer and trigger rule, in one walk.
class BoxCandidates final : public btBroadphaseAabbCallback {
public:
    BoxCandidates(const NearestHit& filter, std::vector<const btBroadphaseProxy*>& out) : filter_(filter), out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (filter_.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) out_.push_back(proxy);
        return true;
    }

private:
    const NearestHit& filter_;
    std::vector<const btBroadphaseProxy*>& out_;
};

/// What Bullet's box query does at each leaf it reaches, for a walk over one of the broadphase's trees.
class LeafBoxTest final : public btDbvt::ICollide {
public:
    explicit LeafBoxTest(BoxCandidates& collect) : collect_(collect) {}
    void Process(const btDbvtNode* leaf) override { collect_.process(static_cast<btBroadphaseProxy*>(leaf->data)); }

private:
    BoxCandidates& collect_;
};

/// One segment as the broadphase's own ray walk sees it, so a fan skips exactly the boxes that walk skips.
struct Segment {
    btTransform from, to;
    btVector3 inverse;
    unsigned int signs[3];
    btScalar lambdaMax;

    Segment(const btVector3& start, const btVector3& end) {
        from.setIdentity();
        from.setOrigin(start);
        to.setIdentity();
        to.setOrigin(end);
        const btVector3 along = (end - start).normalized();
        for (int i = 0; i < 3; ++i) {
            inverse[i] = along[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / along[i];
            signs[i] = inverse[i] < btScalar(0);
        }
        lambdaMax = along.dot(end - start);
    }

    /// Against the proxy's tree leaf (padded for moving objects), which is what that walk tests.
    bool Meets(const btBroadphaseProxy& proxy) const {
        const btDbvtVolume& leaf = static_cast<const btDbvtProxy&>(proxy).leaf->volume;
        const btVector3 bounds[2] = {leaf.Mins(), leaf.Maxs()};
        btScalar tmin = 1.0f;
        return btRayAabb2(from.getOrigin(), inverse, signs, bounds, tmin, 0.0f, lambdaMax);
    }
};

/// What Bullet's ray walk does at each leaf it reaches, for a walk over one of the broadphase's trees.
class LeafRayTest final : public btDbvt::ICollide {
public:
    LeafRayTest(const Segment& segment, NearestHit& nearest) : segment_(segment), nearest_(nearest) {}

    void Process(const btDbvtNode* leaf) override {
        if (nearest_.m_closestHitFraction == btScalar(0)) return;
        auto* object = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
        if (!nearest_.needsCollision(object->getBroadphaseHandle())) return;
        btCollisionWorld::rayTestSingle(segment_.from, segment_.to, object, object->getCollisionShape(),
                                        object->getWorldTransform(), nearest_);
    }

private:
    const Segment& segment_;
    NearestHit& nearest_;
};

bool QueriesHitTriggers(QueryTriggers triggers, const PhysicsSettings& settings) {
    return triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && settings.queriesHitTriggers);
}

/// The nearest hit a search kept, in the game's terms; none when it kept nothing or its collider is gone.
std::optional<RaycastHit> ToHit(const PhysicsWorld::Impl& impl, const NearestHit& nearest, const Vector3& origin,
                                const Vector3& unit, float reach) {
    if (!nearest.hasHit()) return std::nullopt;
    const PairSide side = impl.SideOf(*nearest.m_collisionObject, nearest.child());
    RaycastHit hit;
    hit.distance = nearest.m_closestHitFraction * reach;
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(FromBullet(nearest.normal()));
    hit.collider = static_cast<Collider*>(ObjectRegistry::Resolve(side.collider));
    hit.rigidbody = static_cast<Rigidbody*>(ObjectRegistry::Resolve(side.rigidbody));
    if (!hit.collider) return std::nullopt;
    return hit;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                LayerMask layerMask, QueryTriggers triggers) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || layerMask == 0) return std::nullopt;
    const float reach = std::min(maxDistance, kLongestRay);
    const Vector3 unit = direction / length;
    NearestHit nearest(*impl_, layerMask, QueriesHitTriggers(triggers, settings_));
    if (!settings_.queriesHitBackfaces) nearest.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    const btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * reach);
    if ((impl_->MovingLayers() & layerMask) != 0) {
        impl_->world.rayTest(from, to, nearest);
        return ToHit(*impl_, nearest, origin, unit, reach);
    }
    // Nothing among the moving objects is on a layer asked for (a ground ray among the racers' spheres):
    // only the tree of shapes that stay put is walked, the way Bullet's own walk goes through it.
    const Segment segment(from, to);
    LeafRayTest leafTest(segment, nearest);
    thread_local btAlignedObjectArray<const btDbvtNode*> stack;
    const btVector3 noPadding(0, 0, 0);
    unsigned int signs[3] = {segment.signs[0], segment.signs[1], segment.signs[2]};
    const btDbvt& still = impl_->broadphase.m_sets[1];
    still.rayTestInternal(still.m_root, from, to, segment.inverse, signs, segment.lambdaMax, noPadding, noPadding,
                          stack, leafTest);
    return ToHit(*impl_, nearest, origin, unit, reach);
}

void PhysicsWorld::RaycastFan(const Vector3& origin, std::span<const Vector3> directions, float maxDistance,
                              LayerMask layerMask, std::span<std::optional<RaycastHit>> hits,
                              QueryTriggers triggers) const {
    for (std::optional<RaycastHit>& hit : hits) hit.reset();
    const std::size_t count = std::min(directions.size(), hits.size());
    if (count == 0 || !(maxDistance > 0.0f) || layerMask == 0) return;
    const float reach = std::min(maxDistance, kLongestRay);
    const bool hitTriggers = QueriesHitTriggers(triggers, settings_);

    btVector3 low = ToBullet(origin), high = low;
    for (std::size_t i = 0; i < count; ++i) {
        const float length = glm::length(directions[i]);
        if (!(length > 0.0f)) continue;
        const btVector3 end = ToBullet(origin + directions[i] / length * reach);
        low.setMin(end);
        high.setMax(end);
    }
    // Reused between calls: a fan runs for every racer on every step. Nothing below calls back into the game.
    thread_local std::vector<const btBroadphaseProxy*> candidates;
    candidates.clear();
    const NearestHit filter(*impl_, layerMask, hitTriggers);
    BoxCandidates collect(filter, candidates);
    const btVector3 pad(kFanBoundsPad, kFanBoundsPad, kFanBoundsPad);
    if ((impl_->MovingLayers() & layerMask) != 0) {
        impl_->broadphase.aabbTest(low - pad, high + pad, collect);
    } else {
        // As for a single ray: nothing among the moving objects could be a candidate.
        LeafBoxTest leafTest(collect);
        const btDbvt& still = impl_->broadphase.m_sets[1];
        still.collideTV(still.m_root, btDbvtVolume::FromMM(low - pad, high + pad), leafTest);
    }
    if (candidates.empty()) return;

    for (std::size_t i = 0; i < count; ++i) {
        const float length = glm::length(directions[i]);
        if (!(length > 0.0f)) continue;
        const Vector3 unit = directions[i] / length;
        const Segment segment(ToBullet(origin), ToBullet(origin + unit * reach));
        NearestHit nearest(*impl_, layerMask, hitTriggers);
        if (!settings_.queriesHitBackfaces) nearest.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
        for (const btBroadphaseProxy* proxy : candidates) {
            if (nearest.m_closestHitFraction == btScalar(0)) break;
            if (!segment.Meets(*proxy)) continue;
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            btCollisionWorld::rayTestSingle(segment.from, segment.to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), nearest);
        }
        hits[i] = ToHit(*impl_, nearest, origin, unit, reach);
    }
}

}  // namespace korvel
