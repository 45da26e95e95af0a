#pragma once

#include "korvel/physics/Collider.h"

namespace korvel {

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }  ///< scaled by the object's largest scale axis
    void SetRadius(float value);

    ColliderShape BuildShape(const Vector3& worldScale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace korvel
