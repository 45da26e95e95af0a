/*
 * Turns a radius, an end-to-end height and a local axis into a Bullet capsule at a given world
 * scale; each setter stores its value and has a live shape rebuilt through ShapeChanged.
 */
#include "korvel/physics/CapsuleCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace korvel {

void CapsuleCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction value) {
    direction_ = value;
    ShapeChanged();
}

ColliderShape CapsuleCollider::BuildShape(const Vector3& worldScale) const {
    const Vector3 scale = glm::abs(worldScale);
    const int axis = static_cast<int>(direction_);
    const float along = scale[axis];
    // A capsule is round, so the larger of the two cross-axis scales sets its radius: radius 0.5,
    // height 2 and scale (1, 3, 2) along Y give r = 1 and a cylinder of 2 * 3 - 2 = 4.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(std::abs(radius_) * across, 1e-4f);
    // A capsule shorter than its two caps is a sphere: Bullet's cylinder part cannot be negative.
    const float cylinder = std::max(std::abs(height_) * along - 2.0f * r, 0.0f);
    ColliderShape built;
    switch (direction_) {
        case Direction::X: built.shape.reset(new btCapsuleShapeX(r, cylinder)); break;
        case Direction::Y: built.shape.reset(new btCapsuleShape(r, cylinder)); break;
        case Direction::Z: built.shape.reset(new btCapsuleShapeZ(r, cylinder)); break;
    }
    built.volume = math::Pi * r * r * cylinder + 4.0f / 3.0f * math::Pi * r * r * r;
    return built;
}

}  // namespace korvel
