#pragma once

#include <memory>

#include "korvel/physics/Collider.h"
#include "korvel/physics/PhysicsMesh.h"

namespace korvel {

/// A shape made of a mesh's triangles (static or on a kinematic body), or of their convex hull (`convex`),
/// which any body can carry.
class MeshCollider final : public Collider {
public:
    const std::shared_ptr<const PhysicsMesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool value);

    ColliderShape BuildShape(const Vector3& worldScale) const override;
    bool isConcave() const override { return !convex_; }

private:
    std::shared_ptr<const PhysicsMesh> sharedMesh_;
    bool convex_ = false;
};

}  // namespace korvel
