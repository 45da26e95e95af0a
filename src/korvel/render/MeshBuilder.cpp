/*
 * Collects vertices and indices in parallel lists and turns them into a mesh. Positions and
 * normals are transformed as they are added, so a later SetTransform or SetColor leaves earlier
 * geometry alone. Each vertex adds one entry to the position, normal, colour and texture lists,
 * which keeps an index valid for all four. Build copies the lists, so the builder can go on
 * growing or build again.
 */
#include "korvel/render/MeshBuilder.h"

#include <algorithm>

namespace korvel {

void MeshBuilder::SetTransform(const Matrix4& transform) {
    transform_ = transform;
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns
    // (1, 1, 0) into (0.5, 1, 0) before normalising. It needs an invertible matrix, so no axis may
    // be scaled to zero.
    normalTransform_ = glm::transpose(glm::inverse(glm::mat3(transform)));
    identity_ = transform == Matrix4(1.0f);
}

// The w of 1 lets translation move positions; Direction uses a 3×3 matrix, so translation can't
// affect normals.
Vector3 MeshBuilder::Point(const Vector3& p) const { return identity_ ? p : Vector3(transform_ * Vector4(p, 1.0f)); }

Vector3 MeshBuilder::Direction(const Vector3& n) const {
    return identity_ ? n : math::Normalized(normalTransform_ * n);
}

void MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    AddTriangle(a, b, c, Vector2(0.0f, 0.0f), Vector2(0.0f, 1.0f), Vector2(1.0f, 0.0f));
}

void MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector2& uvA,
                              const Vector2& uvB, const Vector2& uvC) {
    const Vector3 pa = Point(a), pb = Point(b), pc = Point(c);
    // Taken from the transformed corners, so the normal always agrees with the winding as stored,
    // even under a mirroring transform.
    const Vector3 normal = math::Normalized(glm::cross(pb - pa, pc - pa));
    // Read before anything is pushed: with 4 vertices already present, the new corners become 4, 5
    // and 6.
    const std::uint32_t first = vertexCount();
    const Vector3 corners[3] = {pa, pb, pc};
    const Vector2 uvs[3] = {uvA, uvB, uvC};
    for (int i = 0; i < 3; ++i) {
        positions_.push_back(corners[i]);
        normals_.push_back(normal);
        colors_.push_back(color_);
        uvs_.push_back(uvs[i]);
    }
    indices_.insert(indices_.end(), {first, first + 1, first + 2});
}

void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    AddQuad(a, b, c, d, Vector2(0.0f, 0.0f), Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(1.0f, 0.0f));
}

void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector2& uvA,
                          const Vector2& uvB, const Vector2& uvC, const Vector2& uvD) {
    // One normal for the whole quad (from its diagonals), so a slightly bent quad still shades as one face.
    const Vector3 pa = Point(a), pb = Point(b), pc = Point(c), pd = Point(d);
    Vector3 normal = math::Normalized(glm::cross(pc - pa, pd - pb));
    // The diagonals' cross product vanishes when they are parallel or one has no length; the first
    // triangle may still have a usable normal.
    if (normal == Vector3(0.0f)) normal = math::Normalized(glm::cross(pb - pa, pc - pa));
    const std::uint32_t first = vertexCount();
    const Vector3 corners[4] = {pa, pb, pc, pd};
    const Vector2 uvs[4] = {uvA, uvB, uvC, uvD};
    for (int i = 0; i < 4; ++i) {
        positions_.push_back(corners[i]);
        normals_.push_back(normal);
        colors_.push_back(color_);
        uvs_.push_back(uvs[i]);
    }
    // Two triangles share the a-c edge: starting at vertex 4 the indices are 4, 5, 6 and 4, 6, 7.
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Returns the index to pass to AddIndexedTriangle. The current colour is stored here, so changing
// it between triangles doesn't recolour vertices already shared.
std::uint32_t MeshBuilder::AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
    positions_.push_back(Point(position));
    // Zero means the normal is still to be computed, so it is stored as it is rather than
    // transformed.
    normals_.push_back(normal == Vector3(0.0f) ? normal : Direction(normal));
    colors_.push_back(color_);
    uvs_.push_back(uv);
    return vertexCount() - 1;
}

void MeshBuilder::AddIndexedTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::Append(const Mesh& mesh, const Color& tint) {
    // The appended mesh's indices count from its own first vertex, so they are shifted by this:
    // with 10 vertices present, 0, 1, 2 becomes 10, 11, 12.
    const std::uint32_t first = vertexCount();
    const auto& vertices = mesh.vertices();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        positions_.push_back(Point(vertices[i]));
        // Missing or short lists are padded so the parallel lists stay equal in length: normals
        // point up, colours are white before the tint, and texture coordinates are zero.
        normals_.push_back(i < mesh.normals().size() ? Direction(mesh.normals()[i]) : Vector3(0.0f, 1.0f, 0.0f));
        colors_.push_back((i < mesh.colors().size() ? mesh.colors()[i] : Color::white()) * tint);
        uvs_.push_back(i < mesh.uv().size() ? mesh.uv()[i] : Vector2(0.0f));
    }
    // A mirroring transform turns every face inside out; swapping two corners keeps the fronts in front.
    const bool mirrored = !identity_ && glm::determinant(glm::mat3(transform_)) < 0.0f;
    const auto& triangles = mesh.triangles();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (mirrored) {
            indices_.insert(indices_.end(), {first + triangles[i], first + triangles[i + 2], first + triangles[i + 1]});
        } else {
            indices_.insert(indices_.end(), {first + triangles[i], first + triangles[i + 1], first + triangles[i + 2]});
        }
    }
}

MeshPtr MeshBuilder::Build(std::string name, bool smoothNormals) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(positions_);
    // A list that only says what an empty one means (all white, no texture coordinates) is left out: most
    // meshes are untextured and coloured by their material, and their vertices then weigh a third less.
    const bool allWhite = std::ranges::all_of(colors_, [](const Color& c) { return c == Color::white(); });
    const bool noUvs = std::ranges::all_of(uvs_, [](const Vector2& uv) { return uv == Vector2(0.0f); });
    mesh->SetColors(allWhite ? std::vector<Color>() : colors_);
    mesh->SetUVs(noUvs ? std::vector<Vector2>() : uvs_);
    mesh->SetTriangles(indices_);
    if (smoothNormals) {
        // Must follow SetVertices and SetTriangles, because it reads both. The normals collected
        // while adding are then not used.
        mesh->RecalculateNormals();
    } else {
        mesh->SetNormals(normals_);
    }
    return mesh;
}

}  // namespace korvel
