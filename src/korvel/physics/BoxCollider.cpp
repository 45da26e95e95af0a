#include "korvel/physics/BoxCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace korvel {

void BoxCollider::SetSize(const Vector3& value) {
    size_ = value;
    ShapeChanged();
}

ColliderShape BoxCollider::BuildShape(const Vector3& worldScale) const {
    const Vector3 half = glm::abs(size_ * worldScale) * 0.5f;
    const float smallest = std::min({half.x, half.y, half.z});
    ColliderShape built;
    built.shape.reset(new btBoxShape(btVector3(half.x, half.y, half.z)));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one or its faces turn inside out.
    built.shape->setMargin(std::min(0.04f, std::max(smallest * 0.2f, 1e-4f)));
    built.volume = 8.0f * half.x * half.y * half.z;
    return built;
}

}  // namespace korvel
