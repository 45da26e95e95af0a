#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvel/math/Math.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace korvel {

/// Triangle data for mesh colliders, shared by every collider (and every copy of a template) that uses it,
/// so the search tree over its triangles is built once. Immutable once created.
class PhysicsMesh {
public:
    /// Indices come in threes; a triangle with an index out of range is dropped with an error.
    static std::shared_ptr<const PhysicsMesh> Create(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);

    PhysicsMesh(const PhysicsMesh&) = delete;
    PhysicsMesh& operator=(const PhysicsMesh&) = delete;
    ~PhysicsMesh();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

    /// The unscaled triangle shape with its tree, built on first use.
    btBvhTriangleMeshShape* TriangleShape() const;

private:
    PhysicsMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);

    std::vector<Vector3> vertices_;
    std::vector<std::uint32_t> indices_;
    mutable std::unique_ptr<btTriangleIndexVertexArray> triangles_;
    mutable std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace korvel
