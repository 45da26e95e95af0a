#pragma once

#include <optional>

#include "korvel/core/Component.h"
#include "korvel/math/Math.h"
#include "korvel/physics/PhysicsHandle.h"

namespace korvel {

/// Puts its object under the simulation. Dynamic bodies move by forces, gravity and contacts and write their
/// pose back to the transform after each step; kinematic bodies follow their transform and push dynamic ones.
/// The body's shapes are the colliders on its object and on children that have no body of their own.
///
/// Settings live in the component, so they can be set before the body joins a world and survive a copy.
class Rigidbody final : public Component {
public:
    enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);  ///< settings only; the copy builds its own body when enabled
    ~Rigidbody() override;

    float mass() const { return mass_; }  ///< kg
    void SetMass(float value);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    /// Smooths the drawn pose between physics steps; the transform shows the pose up to one step behind.
    bool interpolate() const { return interpolate_; }
    void SetInterpolate(bool value) { interpolate_ = value; }
    float drag() const { return drag_; }  ///< 1/s: velocity shrinks by 1 / (1 + drag·dt) per step
    void SetDrag(float value) { drag_ = value; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value) { angularDrag_ = value; }

    Vector3 velocity() const;  ///< units/s
    void SetVelocity(const Vector3& value);
    Vector3 angularVelocity() const;  ///< rad/s about world axes
    void SetAngularVelocity(const Vector3& value);
    float maxAngularVelocity() const;  ///< rad/s; the world's default until set
    void SetMaxAngularVelocity(float value);

    /// In the object's local axes. Automatic (the volume-weighted middle of the shapes) until set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    class PhysicsWorld* World() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    std::optional<float> maxAngularVelocity_;
    std::optional<Vector3> centerOfMass_;
    Vector3 velocity_{0.0f};         // held while there is no simulated body
    Vector3 angularVelocity_{0.0f};
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool interpolate_ = false;
    bool sleepRequested_ = false;
    PhysicsHandle handle_;
};

}  // namespace korvel
