/*
 * Keeps a collider's entry in the physics world in step with its component: enabling adds it,
 * disabling or destroying removes it, and changing a setting on a live shape removes and adds it
 * again. A set handle_ marks the shape as live. The world is looked up through the engine each
 * time and may be absent.
 */
#include "korvel/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "korvel/core/GameObject.h"
#include "korvel/physics/PhysicsWorld.h"
#include "korvel/physics/Rigidbody.h"

namespace korvel {

// Defined where btCollisionShape is complete, since deleting the type the header only declares
// would skip its destructor.
void ColliderShape::Deleter::operator()(btCollisionShape* owned) const { delete owned; }

// handle_ stays empty, because a copied one would let the copy remove the original's entry.
Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}

Collider::~Collider() {
    // Normally OnDisable has already let go of the shape; this covers a component freed without it.
    if (handle_ && gameObject()) {
        if (PhysicsWorld* world = PhysicsWorld::Of(engine())) world->RemoveCollider(*this);
    }
}

void Collider::SetTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (!handle_) return;
    if (PhysicsWorld* world = PhysicsWorld::Of(engine())) {
        world->RemoveCollider(*this);
        world->AddCollider(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!gameObject()) return nullptr;
    PhysicsWorld* world = PhysicsWorld::Of(engine());
    return world ? world->BodyOf(*this) : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(engine())) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (!handle_) return;
    if (PhysicsWorld* world = PhysicsWorld::Of(engine())) world->RemoveCollider(*this);
}

}  // namespace korvel
