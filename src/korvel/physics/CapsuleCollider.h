#pragma once

#include "korvel/physics/Collider.h"

namespace korvel {

class CapsuleCollider final : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }  ///< end to end, caps included
    void SetHeight(float value);
    Direction direction() const { return direction_; }  ///< the local axis the capsule lies along
    void SetDirection(Direction value);

    ColliderShape BuildShape(const Vector3& worldScale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Direction::Y;
};

}  // namespace korvel
