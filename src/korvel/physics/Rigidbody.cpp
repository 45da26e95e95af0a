/*
 * Holds a rigid body's settings and passes them on to its Bullet body while the physics world has
 * one for it. Enabling and disabling the component adds and removes that body, and the handle
 * tells the two states apart: velocities come from Bullet while it is set up and from the stored
 * fields otherwise. Mass, gravity, kinematic and centre of mass changes go through RefreshBody,
 * while velocities, forces and sleep act on the Bullet body directly. Forces are not gathered up
 * for the step but change the velocity at once.
 */
#include "korvel/physics/Rigidbody.h"

#include <algorithm>

#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/physics/PhysicsWorldImpl.h"

namespace korvel {
namespace {

/// Forces become velocity changes over one physics step, impulses at once; the mass is divided out where
/// the mode is a force or impulse.
Vector3 VelocityChange(const Vector3& amount, Rigidbody::ForceMode mode, float inverseMass, float dt) {
    switch (mode) {
        // With a step of 0.02 and a mass of 2, an amount of 10 adds 0.1 as a force, 0.2 as an
        // acceleration, 5 as an impulse and 10 as a velocity change.
        case Rigidbody::ForceMode::Force: return amount * inverseMass * dt;
        case Rigidbody::ForceMode::Acceleration: return amount * dt;
        case Rigidbody::ForceMode::Impulse: return amount * inverseMass;
        case Rigidbody::ForceMode::VelocityChange: return amount;
    }
    return Vector3(0.0f);
}

}  // namespace

// The velocities are read through the accessors, so a copy of a moving body starts with its
// present motion. The handle is left out: the copy has no Bullet body until it is added itself.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      centerOfMass_(other.centerOfMass_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      interpolate_(other.interpolate_),
      sleepRequested_(other.sleepRequested_) {}

Rigidbody::~Rigidbody() {
    if (handle_ && gameObject()) {
        if (PhysicsWorld* world = World()) world->RemoveBody(*this);
    }
}

PhysicsWorld* Rigidbody::World() const { return gameObject() ? PhysicsWorld::Of(engine()) : nullptr; }

namespace {
// Gives null without a world, with an unset handle or when the lookup finds no body; callers then
// use the stored values or do nothing.
btRigidBody* Simulated(PhysicsHandle handle, const PhysicsWorld* world) {
    return world && handle ? world->impl().BodyObject(handle) : nullptr;
}
}  // namespace

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = World()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (!handle_) return;
    if (PhysicsWorld* world = World()) world->RemoveBody(*this);
}

void Rigidbody::SetMass(float value) {
    mass_ = std::max(value, 1e-4f);
    if (PhysicsWorld* world = World(); world && handle_) world->RefreshBody(*this);
}

void Rigidbody::SetKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (PhysicsWorld* world = World(); world && handle_) world->RefreshBody(*this);
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    if (PhysicsWorld* world = World(); world && handle_) world->RefreshBody(*this);
}

// The stored value can lag behind while the body is simulated, since steps and AddForce change
// only Bullet's copy.
Vector3 Rigidbody::velocity() const {
    const btRigidBody* body = Simulated(handle_, World());
    return body ? FromBullet(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    velocity_ = value;
    if (btRigidBody* body = Simulated(handle_, World())) {
        body->setLinearVelocity(ToBullet(value));
        if (value != Vector3(0.0f)) body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    const btRigidBody* body = Simulated(handle_, World());
    return body ? FromBullet(body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    const float limit = maxAngularVelocity();
    const float speed = glm::length(value);
    // Shortens the vector but keeps its axis: with a limit of 7, (0, 14, 0) becomes (0, 7, 0). The
    // division is reached only when the speed is above zero.
    angularVelocity_ = speed > limit ? value * (limit / speed) : value;
    if (btRigidBody* body = Simulated(handle_, World())) {
        body->setAngularVelocity(ToBullet(angularVelocity_));
        if (speed > 0.0f) body->activate(true);
    }
}

float Rigidbody::maxAngularVelocity() const {
    if (maxAngularVelocity_) return *maxAngularVelocity_;
    const PhysicsWorld* world = World();
    return world ? world->settings().defaultMaxAngularVelocity : PhysicsSettings{}.defaultMaxAngularVelocity;
}

void Rigidbody::SetMaxAngularVelocity(float value) {
    maxAngularVelocity_ = std::max(value, 0.0f);
    // Setting the present spin again cuts it to the new limit at once.
    SetAngularVelocity(angularVelocity());
}

// The automatic centre is known only from the live record, where RebuildBody leaves it; without a
// record, a centre not set by hand reads as zero.
Vector3 Rigidbody::centerOfMass() const {
    if (PhysicsWorld* world = World()) {
        if (const BodyRecord* record = world->impl().Body(handle_)) return record->centerOfMass;
    }
    return centerOfMass_.value_or(Vector3(0.0f));
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    if (PhysicsWorld* world = World(); world && handle_) world->RefreshBody(*this);
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMass_.reset();
    if (PhysicsWorld* world = World(); world && handle_) world->RefreshBody(*this);
}

// The centre is already in world units along the object's axes, so it is rotated but not scaled.
Vector3 Rigidbody::worldCenterOfMass() const { return transform()->position() + transform()->rotation() * centerOfMass(); }

bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = Simulated(handle_, World());
    return body ? body->getActivationState() == ISLAND_SLEEPING : sleepRequested_;
}

// The request is remembered even without a Bullet body, and RebuildBody uses it to put a dynamic
// body to sleep. A kinematic body has to stay awake, so for it only the request is kept.
void Rigidbody::Sleep() {
    sleepRequested_ = true;
    if (btRigidBody* body = Simulated(handle_, World()); body && !isKinematic_) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    sleepRequested_ = false;
    if (btRigidBody* body = Simulated(handle_, World())) body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* body = Simulated(handle_, World());
    // Nothing is stored for later: a force on a body that is not simulated is lost.
    if (!body || isKinematic_) return;
    body->setLinearVelocity(body->getLinearVelocity() +
                            ToBullet(VelocityChange(force, mode, body->getInvMass(), Time::fixedDeltaTime)));
    body->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
    AddForce(force, mode);
    // The lever arm starts at the centre of mass: a force of (0, 0, 10) applied 1 along x from it
    // gives a torque of (0, -10, 0).
    AddTorque(glm::cross(worldPosition - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* body = Simulated(handle_, World());
    if (!body || isKinematic_) return;
    // The mass-free modes turn the torque straight into angular velocity; the others go through inertia.
    btVector3 change = ToBullet(torque);
    if (mode == ForceMode::Force || mode == ForceMode::Impulse) change = body->getInvInertiaTensorWorld() * change;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) change *= Time::fixedDeltaTime;
    // Going through SetAngularVelocity applies the spin limit. It does not wake the body when the
    // result is zero, so the call below covers a torque that cancels the spin.
    SetAngularVelocity(FromBullet(body->getAngularVelocity() + change));
    body->activate(true);
}

}  // namespace korvel
