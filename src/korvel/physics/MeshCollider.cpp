#include "korvel/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <utility>
#include <vector>

#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/physics/BulletMath.h"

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
    if (convex_) {
        // The hull gets its points already scaled: a mirrored collider's points are mirrored here, so Bullet
        // never sees a negative scaling on a convex shape.
        auto* hull = new btConvexHullShape();
        for (const Vector3& point : sharedMesh_->vertices()) hull->addPoint(ToBullet(point * worldScale), false);
        hull->recalcLocalAabb();
        built.shape.reset(hull);
        btVector3 low, high;
        hull->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 extent = high - low;
        built.volume = extent.x() * extent.y() * extent.z();
        return built;
    }
    std::shared_ptr<const PhysicsMesh> source = sharedMesh_;
    btVector3 wrapScale(worldScale.x, worldScale.y, worldScale.z);
    if (worldScale.x * worldScale.y * worldScale.z < 0.0f) {
        // Bullet finds the hits of a negatively scaled tree but turns their normals by the rotation alone, so a
        // mirrored collider would report faces pointing into itself. It gets a mirrored copy of its own instead,
        // wound the other way round so its faces keep looking outwards.
        std::vector<Vector3> points;
        points.reserve(sharedMesh_->vertices().size());
        for (const Vector3& point : sharedMesh_->vertices()) points.push_back(point * worldScale);
        std::vector<std::uint32_t> indices = sharedMesh_->indices();
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
        source = PhysicsMesh::Create(std::move(points), std::move(indices));
        wrapScale = btVector3(1.0f, 1.0f, 1.0f);
    }
    // The shared tree stays unscaled; each collider wraps it with its own scale.
    built.shape.reset(new btScaledBvhTriangleMeshShape(source->TriangleShape(), wrapScale));
    built.keepAlive = source;
    return built;
}

}  // namespace korvel
