#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "korvel/math/Math.h"
#include "korvel/render/Color.h"
#include "korvel/render/Mesh.h"

namespace korvel {

/// Accumulates triangles for a mesh. Faces go in clockwise seen from their front. `AddTriangle` and `AddQuad`
/// give each face vertices of its own (flat shading, one colour per face); `AddVertex` + `AddIndexedTriangle`
/// share vertices (smooth shading after `Build(true)`). Everything added goes through the current transform.
class MeshBuilder {
public:
    MeshBuilder& SetColor(const Color& color) {
        color_ = color;
        return *this;
    }
    const Color& color() const { return color_; }
    /// Applied to every later position (and, rotated and unscaled by its inverse transpose, normal).
    void SetTransform(const Matrix4& transform);

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector2& uvA, const Vector2& uvB,
                     const Vector2& uvC);
    /// a → b → c → d clockwise seen from the front; split along a-c.
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector2& uvA,
                 const Vector2& uvB, const Vector2& uvC, const Vector2& uvD);

    /// A shared vertex; the normal may be left zero when `Build(true)` is to compute it.
    std::uint32_t AddVertex(const Vector3& position, const Vector3& normal = Vector3(0.0f),
                            const Vector2& uv = Vector2(0.0f));
    void AddIndexedTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    /// Another mesh's triangles through the current transform, its colours multiplied by `tint`.
    void Append(const Mesh& mesh, const Color& tint = Color::white());

    std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(positions_.size()); }
    std::size_t indexCount() const { return indices_.size(); }
    bool empty() const { return indices_.empty(); }

    /// `smoothNormals` recomputes every normal from the shared faces (for meshes built with `AddVertex`).
    MeshPtr Build(std::string name = "Mesh", bool smoothNormals = false) const;

private:
    Vector3 Point(const Vector3& p) const;
    Vector3 Direction(const Vector3& n) const;

    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<Vector2> uvs_;
    std::vector<std::uint32_t> indices_;
    Color color_ = Color::white();
    Matrix4 transform_{1.0f};
    glm::mat3 normalTransform_{1.0f};
    bool identity_ = true;
};

}  // namespace korvel
