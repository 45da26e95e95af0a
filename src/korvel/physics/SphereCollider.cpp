/*
 * Builds a Bullet sphere from a local radius and the object's world scale, and reports its volume.
 */
#include "korvel/physics/SphereCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace korvel {

void SphereCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

ColliderShape SphereCollider::BuildShape(const Vector3& worldScale) const {
    const Vector3 scale = glm::abs(worldScale);
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; the floor keeps zero input from making an empty
    // sphere.
    const float r = std::max(std::abs(radius_) * std::max({scale.x, scale.y, scale.z}), 1e-4f);
    ColliderShape built;
    built.shape.reset(new btSphereShape(r));
    built.volume = 4.0f / 3.0f * math::Pi * r * r * r;
    return built;
}

}  // namespace korvel
