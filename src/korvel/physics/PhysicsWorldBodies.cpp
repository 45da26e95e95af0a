// Where each shape lives in Bullet: in its body's compound shape, or as a collision object of its own.

#include <algorithm>

#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/physics/PhysicsWorldImpl.h"
#include "korvel/physics/Rigidbody.h"

namespace korvel {
namespace {

// Hands out the most recently freed slot first and grows the table only when none is free. A
// reused record keeps its old contents apart from the used flag, and growing can move the records,
// so references taken before the call must not be used after it.
template <class Record>
std::uint32_t Allocate(std::vector<Record>& table, std::vector<std::uint32_t>& freeSlots) {
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(table.size());
        table.emplace_back();
    }
    table[slot].used = true;
    return slot;
}

}  // namespace

std::uint32_t PhysicsWorld::Impl::NewShape() {
    ++liveShapes;
    return Allocate(shapes, freeShapes);
}

std::uint32_t PhysicsWorld::Impl::NewBody() {
    ++liveBodies;
    return Allocate(bodies, freeBodies);
}

// Climbs from the collider's own transform towards the root, and the nearest body with a handle
// wins. A body without one is passed over, so the collider can end up with a live body further up.
Rigidbody* PhysicsWorld::Impl::LiveBodyFor(const Collider& collider) const {
    for (const Transform* t = collider.transform(); t; t = t->parent()) {
        std::vector<Rigidbody*> found;
        t->gameObject()->GetComponents(found);
        for (Rigidbody* body : found) {
            if (body->handle_) return body;
        }
    }
    return nullptr;
}

Pose PhysicsWorld::Impl::ObjectPose(const Transform& transform) const {
    return Pose{transform.position(), transform.rotation()};
}

Pose PhysicsWorld::Impl::OwnShapePose(const Collider& collider) const {
    return OwnShapePose(collider, ShapeFrame::Of(*collider.transform()));
}

Pose PhysicsWorld::Impl::OwnShapePose(const Collider& collider, const ShapeFrame& frame) const {
    return Pose{collider.transform()->TransformPoint(collider.center()), frame.rotation};
}

// Chooses between the two homes: a solid, non-concave shape under a live body becomes a child of
// its compound, and anything else gets an object of its own. The slot must not be placed already,
// because the lists are added to without looking for duplicates.
void PhysicsWorld::Impl::Place(std::uint32_t shapeSlot, Collider& collider) {
    ShapeRecord& record = shapes[shapeSlot];
    if (!record.shape.shape) return;  // nothing to build it from; the collider stays out of the simulation
    Rigidbody* rigidbody = LiveBodyFor(collider);
    const std::uint32_t bodySlot = rigidbody ? rigidbody->handle_.slot : 0;

    if (rigidbody && !record.trigger && !collider.isConcave()) {
        record.placement = ShapeRecord::Placement::InBody;
        record.body = bodySlot;
        bodies[bodySlot].children.push_back(shapeSlot);
        RebuildBody(bodySlot);
        return;
    }

    record.placement = ShapeRecord::Placement::Own;
    // Inserting at the lower bound keeps the list sorted, which the binary search in Unplace
    // needs: slot 5 goes into 3, 7, 9 in front of 7.
    ownShapes.insert(std::ranges::lower_bound(ownShapes, shapeSlot), shapeSlot);
    record.body = bodySlot;
    record.pose = OwnShapePose(collider);
    record.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *record.object;
    object.setCollisionShape(record.shape.shape.get());
    object.setWorldTransform(ToBullet(record.pose.position, record.pose.rotation));
    object.setFriction(0.6f);
    int flags = rigidbody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Riders move every step and must stay awake to be tested; static shapes sleep until something moves
    // into them, which keeps Bullet from testing static against static.
    object.forceActivationState(rigidbody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    Tag(object, RecordKind::Shape, shapeSlot, record.generation);
    world.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ForgetMovingLayers();  // a new object starts in the tree of moving ones
    if (rigidbody) {
        BodyRecord& carrier = bodies[bodySlot];
        carrier.riders.push_back(shapeSlot);
        if (collider.isConcave() && carrier.dynamic) {
            Log::Warning("Concave mesh collider on '", collider.gameObject()->name,
                         "' rides with a dynamic body; it is moved with it but does not push it");
        }
        // A solid rider's contacts report the body's velocity, which Bullet only works out for bodies it steps.
        if (!record.trigger && !carrier.body->isInWorld()) RebuildBody(bodySlot);
    }
}

// Undoes Place but keeps the slot and its built shape. With rebuildBody false the compound still
// points at the shape, so it must be rebuilt or dropped before the shape goes away.
void PhysicsWorld::Impl::Unplace(std::uint32_t shapeSlot, bool rebuildBody) {
    ShapeRecord& record = shapes[shapeSlot];
    if (record.placement == ShapeRecord::Placement::InBody) {
        std::erase(bodies[record.body].children, shapeSlot);
        if (rebuildBody) RebuildBody(record.body);
    } else if (record.placement == ShapeRecord::Placement::Own) {
        world.removeCollisionObject(record.object.get());
        record.object.reset();
        if (const auto listed = std::ranges::lower_bound(ownShapes, shapeSlot);
            listed != ownShapes.end() && *listed == shapeSlot) {
            ownShapes.erase(listed);
        }
        if (record.body != 0) std::erase(bodies[record.body].riders, shapeSlot);
    }
    record.placement = ShapeRecord::Placement::None;
    record.body = 0;
}

// Works out shape, mass, flags and pose afresh from the component and the child list. The body is
// out of the world meanwhile, because Bullet sorts bodies by flags and shape as they are added.
void PhysicsWorld::Impl::RebuildBody(std::uint32_t bodySlot) {
    BodyRecord& record = bodies[bodySlot];
    auto* rigidbody = static_cast<Rigidbody*>(ObjectRegistry::Resolve(record.rigidbody));
    if (!rigidbody) return;
    btRigidBody& body = *record.body;
    if (body.isInWorld()) world.removeRigidBody(&body);

    const Transform& transform = *rigidbody->transform();
    const Pose pose = ObjectPose(transform);
    const Quaternion toLocal = glm::inverse(pose.rotation);

    // Child poses in the body object's frame, and the automatic centre of mass from them.
    Vector3 weighted(0.0f);
    float volume = 0.0f;
    LayerMask layers = 0;
    for (std::uint32_t child : record.children) {
        ShapeRecord& shape = shapes[child];
        const auto* collider = static_cast<const Collider*>(ObjectRegistry::Resolve(shape.collider));
        // A child whose collider is gone keeps its last pose and adds no weight, yet still enters
        // the compound below, so that compound index i stays children[i] for SyncBody.
        if (!collider) continue;
        const Pose placedShape = OwnShapePose(*collider);
        shape.pose = Pose{toLocal * (placedShape.position - pose.position),
                          glm::normalize(toLocal * placedShape.rotation)};
        weighted += shape.pose.position * shape.shape.volume;
        volume += shape.shape.volume;
        layers |= LayerBit(shape.layer);
    }
    record.childLayers = layers;
    // A centre set by hand wins; otherwise it is the volume-weighted mean. Volumes 1 at x = 0 and
    // 3 at x = 4 give 12 / 4 = 3. Without volume the object's origin is used, which avoids
    // dividing by zero.
    record.centerOfMass = rigidbody->centerOfMass_ ? *rigidbody->centerOfMass_
                                                   : (volume > 0.0f ? weighted / volume : Vector3(0.0f));

    // The old compound is destroyed here while the body still points at it, so nothing may use the
    // body's shape until setCollisionShape below.
    record.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(record.children.size()));
    for (std::uint32_t child : record.children) {
        const ShapeRecord& shape = shapes[child];
        // A Bullet body's origin is its centre of mass, so the children are shifted back by it:
        // with the centre at x = 3, children at 0 and 4 go to -3 and 1.
        record.compound->addChildShape(ToBullet(shape.pose.position - record.centerOfMass, shape.pose.rotation),
                                       shape.shape.shape.get());
    }
    body.setCollisionShape(record.children.empty() ? static_cast<btCollisionShape*>(&emptyShape)
                                                   : record.compound.get());

    // Bullet takes a mass of zero to mean an immovable body, so a dynamic one needs this floor.
    const float mass = std::max(rigidbody->mass_, 1e-4f);
    if (record.dynamic) {
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a ball of radius 0.5 when shapeless
        if (!record.children.empty()) record.compound->calculateLocalInertia(mass, inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(mass, inertia);
        body.setSleepingThresholds(owner.settings_.sleepLinearVelocity, owner.settings_.sleepAngularVelocity);
        body.forceActivationState(rigidbody->sleepRequested_ ? ISLAND_SLEEPING : ACTIVE_TAG);
        // Fast small bodies (thrown riders) would pass through thin walls within one step without this.
        btVector3 low, high;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 extent = high - low;
        const float smallest = std::min({extent.x(), extent.y(), extent.z()});
        // Bounds of 1 by 0.4 by 2 give a threshold of 0.2 and a sphere radius of 0.16, so the
        // swept sphere fits within the thinnest side.
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        // A zero mass makes setMassProps raise the static flag, so the flags are corrected after
        // it and not before.
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        // Kinematic, not static: Bullet then derives its velocity from the moves we give it each step.
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setCcdMotionThreshold(0.0f);
    }
    body.updateInertiaTensor();
    body.setDamping(0.0f, 0.0f);  // drag is applied after the step, with the engine's own formula
    const btTransform placed = ToBullet(pose.position + pose.rotation * record.centerOfMass, pose.rotation);
    body.setWorldTransform(placed);
    // Bullet takes a kinematic body's velocity from the gap between these two transforms; setting
    // both keeps the re-placement from counting as movement.
    body.setInterpolationWorldTransform(placed);
    record.written = pose;
    record.previous = record.current = pose;
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!Idle(record)) world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ForgetMovingLayers();  // the body's layers may have changed with its children
    body.setGravity(rigidbody->useGravity_ && record.dynamic ? ToBullet(owner.settings_.gravity) : btVector3(0, 0, 0));
}

bool PhysicsWorld::Impl::Idle(const BodyRecord& record) const {
    if (record.dynamic || !record.children.empty()) return false;
    return std::ranges::all_of(record.riders, [this](std::uint32_t rider) { return shapes[rider].trigger; });
}

// Bullet applies the filter when a pair starts to overlap and then keeps the pair. Taking the
// object out and adding it again drops its pairs, so they are decided anew with the current
// layers.
void PhysicsWorld::Impl::ReAddObject(btCollisionObject& object) {
    ForgetMovingLayers();
    if (auto* body = btRigidBody::upcast(&object)) {
        if (!body->isInWorld()) return;  // an idle body: it joins with its filters when it stops being idle
        const btVector3 gravity = body->getGravity();
        world.removeRigidBody(body);
        world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        body->setGravity(gravity);
        return;
    }
    world.removeCollisionObject(&object);
    world.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// Riders have broadphase pairs of their own, which re-adding the body does not refresh.
void PhysicsWorld::Impl::ReAddRiders(std::uint32_t bodySlot) {
    for (std::uint32_t rider : bodies[bodySlot].riders) ReAddObject(*shapes[rider].object);
}

}  // namespace korvel
