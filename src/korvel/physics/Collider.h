#pragma once

#include <memory>

#include "korvel/core/Component.h"
#include "korvel/math/Math.h"
#include "korvel/physics/PhysicsHandle.h"

class btCollisionShape;

namespace korvel {

class Rigidbody;

/// A Bullet shape built for one collider, with whatever it shares with other colliders (a mesh's tree).
struct ColliderShape {
    struct Deleter {
        void operator()(btCollisionShape* owned) const;
    };
    std::unique_ptr<btCollisionShape, Deleter> shape;
    std::shared_ptr<const void> keepAlive;
    float volume = 0.0f;  ///< units³, weighs this shape in its body's automatic centre of mass
};

/// A collision shape on a game object. Without a `Rigidbody` on the object or an ancestor it is static
/// (it still follows its transform when moved); with one it is part of that body. Any shape can be a trigger:
/// it then only reports `OnTriggerEnter` / `OnTriggerExit` and never pushes anything.
///
/// Which body a shape belongs to is settled when the shape or the body is enabled; re-parenting a live
/// shape under another body takes effect once the shape is disabled and enabled again.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool value);
    Vector3 center() const { return center_; }  ///< offset in the object's local axes (scaled with it)
    void SetCenter(const Vector3& value);

    /// The live body this shape moves with, or null.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    /// For the physics world: the shape at the object's present world scale; a null shape when none can be
    /// built (the reason is logged).
    virtual ColliderShape BuildShape(const Vector3& worldScale) const = 0;
    /// A concave shape cannot be part of a moving body; kinematic bodies carry it beside them instead.
    virtual bool isConcave() const { return false; }

protected:
    Collider() = default;
    /// Copies the settings; the copy builds its own Bullet objects when it is enabled.
    Collider(const Collider& other);
    /// Subclasses call this after changing their size, so a live shape is rebuilt.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vector3 center_{0.0f};
    PhysicsHandle handle_;
};

}  // namespace korvel
