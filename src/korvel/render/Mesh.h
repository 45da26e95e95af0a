#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "korvel/math/Math.h"
#include "korvel/render/Bounds.h"
#include "korvel/render/Color.h"

namespace korvel {

/// Triangles with per-vertex position, normal, colour and texture coordinate, built in code and shared by
/// every renderer that draws it. Front faces wind clockwise seen from the front (left-handed world), so a
/// face's normal is cross(b - a, c - a). Each setter marks the mesh changed; the renderer uploads a mesh the
/// first time it is drawn and again only after a change.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}
    /// A copy is a new mesh with a GPU copy of its own.
    Mesh(const Mesh& other);
    /// A mesh whose lists are made again by `make` the first time anything reads them, for geometry that only
    /// drawing reads: a run that draws nothing keeps only its counts and bounds (`make` runs once here to learn
    /// them). `make` must give the same mesh every time.
    static std::shared_ptr<Mesh> Deferred(std::string name, std::function<std::shared_ptr<Mesh>()> make);
    /// A deferred mesh that does not even learn its counts and bounds until they are first asked for (`make`
    /// runs then, and its lists are let go), so a template nothing has looked at yet has cost nothing.
    static std::shared_ptr<Mesh> Lazy(std::string name, std::function<std::shared_ptr<Mesh>()> make);
    Mesh& operator=(const Mesh&) = delete;

    void SetVertices(std::vector<Vector3> positions);
    void SetNormals(std::vector<Vector3> values);
    void SetColors(std::vector<Color> values);  ///< empty = white
    void SetUVs(std::vector<Vector2> values);   ///< empty = (0, 0)
    void SetTriangles(std::vector<std::uint32_t> indices);
    void Clear();

    const std::vector<Vector3>& vertices() const { return Made().vertices_; }
    const std::vector<Vector3>& normals() const { return Made().normals_; }
    const std::vector<Color>& colors() const { return Made().colors_; }
    const std::vector<Vector2>& uv() const { return Made().uv_; }
    const std::vector<std::uint32_t>& triangles() const { return Made().triangles_; }
    int vertexCount() const { return make_ ? Measured().deferredVertices_ : static_cast<int>(vertices_.size()); }
    int triangleCount() const {
        return make_ ? Measured().deferredTriangles_ : static_cast<int>(triangles_.size() / 3);
    }

    /// Smooth normals: each vertex averages the faces that share it (vertices are shared only where the
    /// builder shared them, so a flat-built mesh stays flat).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return make_ ? Measured().bounds_ : bounds_; }

    std::uint64_t id() const { return id_; }
    std::uint32_t version() const { return version_; }

    std::string name;

private:
    void Touch() { ++version_; }
    /// This mesh with its lists in place: a deferred one makes them now, once.
    const Mesh& Made() const;
    /// This mesh with its counts and bounds known: a deferred one that has not learnt them learns them now.
    const Mesh& Measured() const;
    void TakeLists(Mesh&& from);

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<std::uint32_t> triangles_;
    Bounds bounds_;
    std::uint64_t id_ = NextId();
    std::uint32_t version_ = 1;
    std::function<std::shared_ptr<Mesh>()> make_;  ///< set while a deferred mesh holds no lists
    int deferredVertices_ = 0, deferredTriangles_ = 0;
    bool measured_ = false;  ///< a deferred mesh knows its counts and bounds

    static std::uint64_t NextId();
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace korvel
