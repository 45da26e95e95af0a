#include "korvel/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

#include "korvel/core/Engine.h"
#include "korvel/physics/PhysicsWorldImpl.h"
#include "korvel/physics/Rigidbody.h"

namespace korvel {
namespace {

/// Decides which pairs of objects Bullet looks at, from the layer matrix and what the objects are.
class PairFilter final : public btOverlapFilterCallback {
public:
    PairFilter(const PhysicsWorld::Impl& impl, const PhysicsSettings& settings) : impl_(impl), settings_(settings) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const FilterInfo a = impl_.InfoOf(*static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const FilterInfo b = impl_.InfoOf(*static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (a.body != 0 && a.body == b.body) return false;  // a body never touches itself
        if (!settings_.LayersCollide(a.layer, b.layer)) return false;
        // Triggers report overlaps with anything that moves as a body; solid shapes only matter when one
        // side can be pushed.
        if (a.trigger || b.trigger) return a.body != 0 || b.body != 0;
        return a.dynamic || b.dynamic;
    }

private:
    const PhysicsWorld::Impl& impl_;
    const PhysicsSettings& settings_;
};

/// The broadphase keeps a moving box stretched ahead of it, so a racer's sphere stays paired with shapes it
/// is still metres from, and Bullet would run the shape test of every such pair on every step only to find
/// them apart. Two objects that are not bodies and whose own boxes (Bullet's contact margin included) are
/// apart cannot touch: their test is skipped and any point their pair still keeps is dropped, since the
/// shapes are apart (a point kept from deep inside would otherwise hold a trigger that was left until the
/// stretched boxes part). A body's compound shape keeps state per child that its test tidies, so pairs
/// with a body always run.
void TestNearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const btBroadphaseProxy& a = *pair.m_pProxy0;
    const btBroadphaseProxy& b = *pair.m_pProxy1;
    const auto* objectA = static_cast<const btCollisionObject*>(a.m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b.m_clientObject);
    if (!btRigidBody::upcast(objectA) && !btRigidBody::upcast(objectB) &&
        !TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax)) {
        if (pair.m_algorithm) {
            thread_local btManifoldArray manifolds;  // reused: most steps skip many such pairs
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) {
                if (manifolds[i]->getNumContacts() > 0) manifolds[i]->clearManifold();
            }
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine, const PhysicsSettings& settings)
    : PerEngine(engine, this), engine_(engine), settings_(settings), impl_(std::make_unique<Impl>(*this)) {
    engine_.AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveSystem(this);
    // Components that outlive the world must not keep handles into it.
    for (ShapeRecord& record : impl_->shapes) {
        if (auto* collider = static_cast<Collider*>(ObjectRegistry::Resolve(record.collider))) collider->handle_ = {};
    }
    for (BodyRecord& record : impl_->bodies) {
        if (auto* body = static_cast<Rigidbody*>(ObjectRegistry::Resolve(record.rigidbody))) body->handle_ = {};
    }
}

void PhysicsWorld::SetGravity(const Vector3& value) {
    settings_.gravity = value;
    impl_->world.setGravity(ToBullet(value));
    for (BodyRecord& record : impl_->bodies) {
        if (!record.used) continue;
        const auto* body = static_cast<Rigidbody*>(ObjectRegistry::Resolve(record.rigidbody));
        if (body && body->useGravity() && record.dynamic) record.body->setGravity(ToBullet(value));
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    assert(!stepping_);
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    settings_.IgnoreLayerCollision(a, b, ignore);
    // Pairs were filtered when they first met; re-adding every object makes Bullet ask again.
    for (ShapeRecord& record : impl_->shapes) {
        if (record.used && record.object) impl_->ReAddObject(*record.object);
    }
    for (BodyRecord& record : impl_->bodies) {
        if (record.used) impl_->ReAddObject(*record.body);
    }
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->liveBodies; }
std::size_t PhysicsWorld::colliderCount() const { return impl_->liveShapes; }

void PhysicsWorld::AddCollider(Collider& collider) {
    assert(!stepping_ && "shapes cannot change during the physics step");
    if (collider.handle_) return;
    const std::uint32_t slot = impl_->NewShape();
    ShapeRecord& record = impl_->shapes[slot];
    record.collider = collider.GetObjectId();
    record.trigger = collider.isTrigger();
    record.layer = collider.gameObject()->layer;
    record.scale = ShapeFrame::Of(*collider.transform()).scale;
    record.shape = collider.BuildShape(record.scale);
    collider.handle_ = PhysicsHandle{slot, record.generation};
    impl_->Place(slot, collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    assert(!stepping_ && "shapes cannot change during the physics step");
    ShapeRecord* record = impl_->Shape(collider.handle_);
    if (!record) return;
    const std::uint32_t slot = collider.handle_.slot;
    impl_->Unplace(slot);
    *record = ShapeRecord{ObjectId{}, record->generation + 1};
    impl_->freeShapes.push_back(slot);
    --impl_->liveShapes;
    collider.handle_ = {};
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    assert(!stepping_ && "bodies cannot change during the physics step");
    if (rigidbody.handle_) return;
    const std::uint32_t slot = impl_->NewBody();
    BodyRecord& record = impl_->bodies[slot];
    record.rigidbody = rigidbody.GetObjectId();
    record.layer = rigidbody.gameObject()->layer;
    record.dynamic = !rigidbody.isKinematic();
    record.compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &impl_->emptyShape);
    info.m_friction = 0.6f;
    record.body = std::make_unique<btRigidBody>(info);
    Impl::Tag(*record.body, RecordKind::Body, slot, record.generation);
    const Pose pose = impl_->ObjectPose(*rigidbody.transform());
    record.written = record.previous = record.current = pose;
    rigidbody.handle_ = PhysicsHandle{slot, record.generation};

    impl_->RebuildBody(slot);
    record.body->setLinearVelocity(ToBullet(rigidbody.velocity_));
    record.body->setAngularVelocity(ToBullet(rigidbody.angularVelocity_));

    // Shapes already live below the body become part of it (the ones under a deeper body stay with that).
    for (Collider* collider : rigidbody.GetComponentsInChildren<Collider>()) {
        if (!collider->handle_ || impl_->LiveBodyFor(*collider) != &rigidbody) continue;
        impl_->Unplace(collider->handle_.slot);
        impl_->Place(collider->handle_.slot, *collider);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    assert(!stepping_ && "bodies cannot change during the physics step");
    BodyRecord* record = impl_->Body(rigidbody.handle_);
    if (!record) return;
    const std::uint32_t slot = rigidbody.handle_.slot;
    rigidbody.velocity_ = FromBullet(record->body->getLinearVelocity());
    rigidbody.angularVelocity_ = FromBullet(record->body->getAngularVelocity());
    std::vector<std::uint32_t> shapes = record->children;
    shapes.insert(shapes.end(), record->riders.begin(), record->riders.end());
    for (std::uint32_t shape : shapes) impl_->Unplace(shape, false);
    if (record->body->isInWorld()) impl_->world.removeRigidBody(record->body.get());
    *record = BodyRecord{ObjectId{}, record->generation + 1};
    impl_->freeBodies.push_back(slot);
    --impl_->liveBodies;
    rigidbody.handle_ = {};

    // The shapes fall back to an outer body or become static, unless they are about to go away with it.
    for (std::uint32_t shape : shapes) {
        auto* collider = static_cast<Collider*>(ObjectRegistry::Resolve(impl_->shapes[shape].collider));
        if (!collider) continue;
        bool staysActive = true;
        for (const Transform* t = collider->transform(); t && staysActive; t = t->parent()) {
            staysActive = t->gameObject()->activeInHierarchy();
        }
        if (staysActive) impl_->Place(shape, *collider);
    }
}

void PhysicsWorld::RefreshBody(Rigidbody& rigidbody) {
    assert(!stepping_ && "bodies cannot change during the physics step");
    BodyRecord* record = impl_->Body(rigidbody.handle_);
    if (!record) return;
    const std::uint32_t slot = rigidbody.handle_.slot;
    const bool wasDynamic = record->dynamic;
    record->dynamic = !rigidbody.isKinematic();
    impl_->RebuildBody(slot);
    if (wasDynamic != record->dynamic) impl_->ReAddRiders(slot);
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) const {
    const ShapeRecord* record = impl_->Shape(collider.handle_);
    if (!record || record->body == 0) return nullptr;
    return static_cast<Rigidbody*>(ObjectRegistry::Resolve(impl_->bodies[record->body].rigidbody));
}

PhysicsWorld::Impl::Impl(PhysicsWorld& world_) : owner(world_) {
    shapes.emplace_back();
    bodies.emplace_back();
    filter = std::make_unique<PairFilter>(*this, owner.settings_);
    world.getPairCache()->setOverlapFilterCallback(filter.get());
    dispatcher.setNearCallback(TestNearPair);
    world.setGravity(ToBullet(owner.settings_.gravity));
    world.getSolverInfo().m_numIterations = owner.settings_.solverIterations;
    // Static shapes only get new boxes when they move (we tell Bullet), not every step.
    world.setForceUpdateAllAabbs(false);
    // A moving box is kept in the tree stretched two sizes ahead the way it went: a racer's sphere covers
    // about two metres a step, so it is re-filed every few steps rather than on every one. Queries still
    // test the exact shapes, and pairs whose own boxes are apart skip the shape test (TestNearPair).
    broadphase.setVelocityPrediction(4.0f);
}

PhysicsWorld::Impl::~Impl() {
    for (ShapeRecord& record : shapes) {
        if (record.object) world.removeCollisionObject(record.object.get());
    }
    for (BodyRecord& record : bodies) {
        if (record.body && record.body->isInWorld()) world.removeRigidBody(record.body.get());
    }
    world.getPairCache()->setOverlapFilterCallback(nullptr);  // it goes before the world does
}

ShapeRecord* PhysicsWorld::Impl::Shape(PhysicsHandle handle) {
    if (!handle || handle.slot >= shapes.size()) return nullptr;
    ShapeRecord& record = shapes[handle.slot];
    return record.used && record.generation == handle.generation ? &record : nullptr;
}

BodyRecord* PhysicsWorld::Impl::Body(PhysicsHandle handle) {
    if (!handle || handle.slot >= bodies.size()) return nullptr;
    BodyRecord& record = bodies[handle.slot];
    return record.used && record.generation == handle.generation ? &record : nullptr;
}

void PhysicsWorld::Impl::Tag(btCollisionObject& object, RecordKind kind, std::uint32_t slot, std::uint32_t generation) {
    object.setUserIndex(static_cast<int>(slot));
    object.setUserIndex2(static_cast<int>(generation));
    object.setUserIndex3(static_cast<int>(kind));
}

FilterInfo PhysicsWorld::Impl::InfoOf(const btCollisionObject& object) const {
    const auto slot = static_cast<std::uint32_t>(object.getUserIndex());
    if (static_cast<RecordKind>(object.getUserIndex3()) == RecordKind::Body) {
        const BodyRecord& record = bodies[slot];
        return FilterInfo{slot, record.dynamic, false, record.layer};
    }
    const ShapeRecord& record = shapes[slot];
    return FilterInfo{record.body, false, record.trigger, record.layer};
}

LayerMask PhysicsWorld::Impl::QueryLayers(const btCollisionObject& object) const {
    const auto slot = static_cast<std::uint32_t>(object.getUserIndex());
    if (static_cast<RecordKind>(object.getUserIndex3()) == RecordKind::Body) return bodies[slot].childLayers;
    return LayerBit(shapes[slot].layer);
}

PairSide PhysicsWorld::Impl::SideOf(const btCollisionObject& object, int childIndex) const {
    const auto slot = static_cast<std::uint32_t>(object.getUserIndex());
    if (static_cast<RecordKind>(object.getUserIndex3()) == RecordKind::Body) {
        const BodyRecord& record = bodies[slot];
        PairSide side{ObjectId{}, record.rigidbody};
        if (!record.children.empty()) {
            const auto child = static_cast<std::size_t>(std::clamp(childIndex, 0, int(record.children.size()) - 1));
            side.collider = shapes[record.children[child]].collider;
        }
        return side;
    }
    const ShapeRecord& record = shapes[slot];
    return PairSide{record.collider, record.body != 0 ? bodies[record.body].rigidbody : ObjectId{}};
}

}  // namespace korvel
