#pragma once

#include <vector>

#include "korvel/math/Math.h"

namespace korvel {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point of a contact, seen from the shape that receives the hook.
struct ContactPoint {
    Vector3 point{0.0f};   ///< world position, halfway between the two surfaces
    Vector3 normal{0.0f};  ///< unit, from the other shape towards this one
    float separation = 0.0f;  ///< negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What `OnCollisionEnter` receives: the other side of a contact that has just begun. The pointers are valid
/// for the duration of the hook only; keep a `Ref` to hold on to them.
struct Collision {
    Collider* collider = nullptr;    ///< the other shape
    Rigidbody* rigidbody = nullptr;  ///< the other shape's body, null for a static shape
    /// This side's velocity relative to the other's just before the contact, units/s.
    Vector3 relativeVelocity{0.0f};
    /// Impulse the contact applied to this side during the step, N·s; points away from the other shape.
    Vector3 impulse{0.0f};
    std::vector<ContactPoint> contacts;

    GameObject* gameObject() const;  ///< the other shape's object
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};

/// The nearest hit of a ray cast. Like `Collision`, its pointers are for immediate use.
struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  ///< unit, facing the ray's origin
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< the hit shape's body, null for a static shape

    Transform* transform() const;
};

}  // namespace korvel
