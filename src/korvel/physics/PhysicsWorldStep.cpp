// One physics step: transforms in, Bullet's step, poses out, then the hooks.

#include <algorithm>
#include <cassert>

#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/physics/PhysicsWorldImpl.h"
#include "korvel/physics/Rigidbody.h"

namespace korvel {
namespace {

bool Differs(const Pose& a, const Pose& b) {
    return a.position != b.position || a.rotation != b.rotation;
}

btTransform BodyTransform(const Pose& pose, const Vector3& centerOfMass) {
    return ToBullet(pose.position + pose.rotation * centerOfMass, pose.rotation);
}

void ClampAngularSpeed(btRigidBody& body, float limit) {
    const btVector3 spin = body.getAngularVelocity();
    const float speed = spin.length();
    if (speed > limit && speed > 0.0f) body.setAngularVelocity(spin * (limit / speed));
}

}  // namespace

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0.0f) return;
    impl_->Sync();
    for (BodyRecord& record : impl_->bodies) {
        if (record.used) record.preStepVelocity = FromBullet(record.body->getLinearVelocity());
    }
    stepping_ = true;
    // No sub-steps: one Bullet step of exactly the engine's fixed step, so nothing is interpolated behind our back.
    impl_->world.stepSimulation(dt, 0, dt);
    stepping_ = false;
    impl_->ForgetMovingLayers();
    impl_->RebalanceStillTree();
    impl_->AfterStep(dt);
    impl_->CollectContacts();
    impl_->DispatchEvents();
}

void PhysicsWorld::SyncTransforms() {
    assert(!stepping_);
    impl_->Sync();
}

void PhysicsWorld::Render() {
    // Interpolated bodies are drawn between their last two step poses, up to one step behind.
    const double alpha = Time::fixedDeltaTime > 0.0f
                             ? (Time::timeAsDouble - Time::fixedTimeAsDouble) / Time::fixedDeltaTime
                             : 1.0;
    const float t = math::Clamp01(static_cast<float>(alpha));
    for (BodyRecord& record : impl_->bodies) {
        if (!record.used || !record.dynamic) continue;
        auto* rigidbody = static_cast<Rigidbody*>(ObjectRegistry::Resolve(record.rigidbody));
        if (!rigidbody || !rigidbody->interpolate()) continue;
        Transform& transform = *rigidbody->transform();
        const Pose shown = impl_->ObjectPose(transform);
        if (Differs(shown, record.written)) continue;  // moved by the game since: the next step teleports it
        const Pose pose{glm::mix(record.previous.position, record.current.position, t),
                        math::Slerp(record.previous.rotation, record.current.rotation, t)};
        if (!Differs(shown, pose)) continue;
        transform.SetPositionAndRotation(pose.position, pose.rotation);
        record.written = impl_->ObjectPose(transform);
    }
}

LayerMask PhysicsWorld::Impl::MovingLayers() {
    if (movingLayersKnown) return movingLayers;
    movingLayers = 0;
    for (int stage = 0; stage < btDbvtBroadphase::STAGECOUNT; ++stage) {
        for (const btDbvtProxy* proxy = broadphase.m_stageRoots[stage]; proxy; proxy = proxy->links[1]) {
            movingLayers |= QueryLayers(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
    }
    movingLayersKnown = true;
    return movingLayers;
}

void PhysicsWorld::Impl::Sync() {
    // Moved and re-filed objects join the tree of moving objects.
    ForgetMovingLayers();
    for (std::uint32_t slot = 1; slot < bodies.size(); ++slot) {
        if (bodies[slot].used) SyncBody(slot);
    }
    // A race has hundreds of shapes of their own and only the racers' spheres and a few pickups move in a
    // step, so the check that a shape kept its layer and its pose is done here, before any call.
    // By index: a shape built again for a new scale is taken off the list and put back, or moves into a body
    // that has appeared above it, and then the next shape takes its place in the list.
    for (std::size_t i = 0; i < ownShapes.size();) {
        const std::uint32_t slot = ownShapes[i];
        const ShapeRecord& record = shapes[slot];
        auto* collider = static_cast<Collider*>(ObjectRegistry::Resolve(record.collider));
        if (collider) {
            const GameObject& object = *collider->gameObject();
            if (object.layer != record.layer || object.transform()->worldVersion() != record.transformVersion) {
                SyncOwnShape(slot, *collider);
                if (i >= ownShapes.size() || ownShapes[i] != slot) continue;
            }
        }
        ++i;
    }
}

void PhysicsWorld::Impl::SyncBody(std::uint32_t slot) {
    BodyRecord& record = bodies[slot];
    auto* rigidbody = static_cast<Rigidbody*>(ObjectRegistry::Resolve(record.rigidbody));
    if (!rigidbody) return;
    btRigidBody& body = *record.body;
    if (rigidbody->gameObject()->layer != record.layer) {
        record.layer = rigidbody->gameObject()->layer;
        ReAddObject(body);
    }
    // An idle body is placed from its transform when it rejoins; until then Bullet never reads its pose.
    if (!body.isInWorld()) return;
    const Transform& transform = *rigidbody->transform();
    const Pose pose = ObjectPose(transform);
    if (!record.dynamic) {
        // Bullet derives the kinematic body's velocity from this move when it steps.
        body.setWorldTransform(BodyTransform(pose, record.centerOfMass));
        record.written = record.previous = record.current = pose;
    } else if (Differs(pose, record.written)) {
        const btTransform placed = BodyTransform(pose, record.centerOfMass);
        body.setWorldTransform(placed);
        body.setInterpolationWorldTransform(placed);
        body.activate(true);
        record.written = record.previous = record.current = pose;
    }

    // Children that moved within the body (an animated part) move its compound shape with them.
    const Quaternion toLocal = glm::inverse(pose.rotation);
    bool moved = false;
    for (std::size_t i = 0; i < record.children.size(); ++i) {
        ShapeRecord& shape = shapes[record.children[i]];
        const auto* collider = static_cast<const Collider*>(ObjectRegistry::Resolve(shape.collider));
        if (!collider) continue;
        const Pose placed = OwnShapePose(*collider);
        const Pose local{toLocal * (placed.position - pose.position), glm::normalize(toLocal * placed.rotation)};
        if (glm::distance(local.position, shape.pose.position) < 1e-4f &&
            std::abs(glm::dot(local.rotation, shape.pose.rotation)) > 1.0f - 1e-6f) {
            continue;
        }
        shape.pose = local;
        record.compound->updateChildTransform(static_cast<int>(i),
                                              ToBullet(local.position - record.centerOfMass, local.rotation), false);
        moved = true;
    }
    if (moved) {
        record.compound->recalculateLocalAabb();
        world.updateSingleAabb(&body);
    }
}

void PhysicsWorld::Impl::SyncOwnShape(std::uint32_t slot, Collider& collider) {
    ShapeRecord& record = shapes[slot];
    if (collider.gameObject()->layer != record.layer) {
        record.layer = collider.gameObject()->layer;
        ReAddObject(*record.object);
    }
    // Most shapes (the track's props) never move: nothing to copy while their transform is as it was.
    const Transform& transform = *collider.transform();
    const std::uint64_t version = transform.worldVersion();
    if (version == record.transformVersion) return;
    record.transformVersion = version;
    const ShapeFrame frame = ShapeFrame::Of(transform);
    if (glm::distance(frame.scale, record.scale) > 1e-5f * (1.0f + glm::length(record.scale))) {
        Unplace(slot);
        record.scale = frame.scale;
        record.shape = collider.BuildShape(frame.scale);
        Place(slot, collider);
        return;
    }
    const Pose pose = OwnShapePose(collider, frame);
    if (!Differs(pose, record.pose)) return;
    record.pose = pose;
    record.object->setWorldTransform(ToBullet(pose.position, pose.rotation));
    world.updateSingleAabb(record.object.get());
}

void PhysicsWorld::Impl::RebalanceStillTree() {
    // Bullet files shapes that stay put into a tree of their own one by one, a level's hundreds of props
    // within a step or two, and only reshapes that tree a leaf or so per step after: its boxes overlap
    // badly, and every ray and box query walks far more of it than it needs to. Building it again from the
    // top once it has grown by a quarter since the last build costs about a tenth of a millisecond, once
    // a level. The same shapes are in it, so queries and pairs meet the same shapes.
    constexpr int kSmallestGrowth = 8;  // leaves: a handful of settled shapes is not worth a rebuild
    constexpr int kBottomUpBelow = 8;   // leaves: Bullet's pairwise merge is only cheap for small groups
    btDbvt& still = broadphase.m_sets[1];
    stillTreeBuiltAt = std::min(stillTreeBuiltAt, still.m_leaves);
    if (still.m_leaves <= stillTreeBuiltAt + stillTreeBuiltAt / 4 + kSmallestGrowth) return;
    still.optimizeTopDown(kBottomUpBelow);
    stillTreeBuiltAt = still.m_leaves;
}

void PhysicsWorld::Impl::AfterStep(float dt) {
    const float defaultLimit = owner.settings_.defaultMaxAngularVelocity;
    for (BodyRecord& record : bodies) {
        if (!record.used || !record.dynamic) continue;
        auto* rigidbody = static_cast<Rigidbody*>(ObjectRegistry::Resolve(record.rigidbody));
        if (!rigidbody) continue;
        btRigidBody& body = *record.body;
        if (!body.isActive()) {
            record.previous = record.current;
            continue;
        }
        if (rigidbody->drag() > 0.0f) body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rigidbody->drag() * dt));
        if (rigidbody->angularDrag() > 0.0f) {
            body.setAngularVelocity(body.getAngularVelocity() / (1.0f + rigidbody->angularDrag() * dt));
        }
        ClampAngularSpeed(body, rigidbody->maxAngularVelocity_.value_or(defaultLimit));

        const btTransform& placed = body.getWorldTransform();
        const Quaternion rotation = FromBullet(placed.getRotation());
        const Vector3 position = FromBullet(placed.getOrigin()) - rotation * record.centerOfMass;
        Transform& transform = *rigidbody->transform();
        transform.SetPositionAndRotation(position, rotation);
        record.previous = record.current;
        record.current = Pose{position, rotation};
        // What the transform reads back, so the next step can tell our own write from a move by the game.
        record.written = ObjectPose(transform);
    }
}

}  // namespace korvel
