/*
 * Holds checked triangle data and builds a Bullet tree shape from it on first request. Create
 * filters the indices before the constructor stores them, so TriangleShape can hand Bullet
 * pointers straight into the two arrays. These arrays must therefore stay in place and unchanged
 * for as long as the shape lives.
 */
#include "korvel/physics/PhysicsMesh.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "korvel/core/Log.h"

namespace korvel {

std::shared_ptr<const PhysicsMesh> PhysicsMesh::Create(std::vector<Vector3> vertices,
                                                       std::vector<std::uint32_t> indices) {
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size());
    int dropped = 0;
    // An incomplete last triangle is left out: of 8 indices, 0 to 5 are read and the last two are
    // only counted for the log.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (dropped > 0 || indices.size() % 3 != 0) {
        Log::Error("Physics mesh: dropped ", dropped, " triangles with indices out of range and ", indices.size() % 3,
                   " trailing indices");
    }
    return std::shared_ptr<const PhysicsMesh>(new PhysicsMesh(std::move(vertices), std::move(kept)));
}

PhysicsMesh::PhysicsMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

PhysicsMesh::~PhysicsMesh() = default;

btBvhTriangleMeshShape* PhysicsMesh::TriangleShape() const {
    // Later calls return the cached shape; a mesh without triangles gives null, as nothing was
    // ever built for it.
    if (shape_ || indices_.empty()) return shape_.get();
    static_assert(sizeof(Vector3) == 3 * sizeof(float), "Bullet reads the vertices in place");
    btIndexedMesh part;
    part.m_numTriangles = triangleCount();
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = static_cast<int>(vertices_.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
    part.m_vertexStride = sizeof(Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    triangles_ = std::make_unique<btTriangleIndexVertexArray>();
    triangles_->addIndexedMesh(part, PHY_INTEGER);
    // The flags ask for a quantized tree, built right away. The shape only points at triangles_,
    // which must outlive it.
    shape_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true, true);
    return shape_.get();
}

}  // namespace korvel
