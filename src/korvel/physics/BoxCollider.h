#pragma once

#include "korvel/physics/Collider.h"

namespace korvel {

class BoxCollider final : public Collider {
public:
    Vector3 size() const { return size_; }  ///< edge lengths in the object's local axes
    void SetSize(const Vector3& value);

    ColliderShape BuildShape(const Vector3& worldScale) const override;

private:
    Vector3 size_{1.0f};
};

}  // namespace korvel
