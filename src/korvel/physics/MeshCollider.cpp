#include "korvel/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"

namespace korvel {

void MeshCollider::SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh) {
    sharedMesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    convex_ = value;
    ShapeChanged();
}

ColliderShape MeshCollider::BuildShape(const Vector3& worldScale) const {
    ColliderShape built;
    if (!sharedMesh_) return built;  // not given one yet
    if (sharedMesh_->triangleCount() == 0) {
        Log::Warning("Mesh collider on '", gameObject()->name, "' has no triangles");
        return built;
    }
    const btVector3 scale(worldScale.x, worldScale.y, worldScale.z);
    if (convex_) {
        const auto& points = sharedMesh_->vertices();
        auto* hull = new btConvexHullShape(&points[0].x, static_cast<int>(points.size()), sizeof(Vector3));
        hull->setLocalScaling(scale);
        built.shape.reset(hull);
        btVector3 low, high;
        hull->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 extent = high - low;
        built.volume = extent.x() * extent.y() * extent.z();
        return built;
    }
    btBvhTriangleMeshShape* triangles = sharedMesh_->TriangleShape();
    // The shared tree stays unscaled; each collider wraps it with its own scale.
    built.shape.reset(new btScaledBvhTriangleMeshShape(triangles, scale));
    built.keepAlive = sharedMesh_;
    return built;
}

}  // namespace korvel
