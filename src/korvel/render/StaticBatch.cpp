/*
 * Builds one mesh out of many placed meshes, and does so only when asked. The constructor just
 * stores the sources; the first call to `mesh` sizes the arrays in one pass, appends the sources
 * in order, moves the arrays into a new mesh and drops the sources. Later calls return that same
 * mesh. Since the vertices and indices follow the order of the sources, the index ranges held by
 * the members are right only while both lists keep the same order.
 */
#include "korvel/render/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "korvel/core/Transform.h"

namespace korvel {

namespace {

/// Everything the buffer holds, sized once.
struct MergedArrays {
    // These four arrays have equal length after each `Append`, so one index finds a vertex's
    // position, normal, colour and uv.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    void Reserve(const std::vector<StaticBatch::Source>& sources) {
        std::size_t vertices = 0, corners = 0;
        for (const StaticBatch::Source& source : sources) {
            vertices += source.mesh->vertices().size();
            // Rounds down to whole triangles: 8 indices count as 8 / 3 * 3 = 6. `Append` rounds
            // the same way, so the reserved room fits.
            corners += source.mesh->triangles().size() / 3 * 3;
        }
        positions.reserve(vertices);
        normals.reserve(vertices);
        colors.reserve(vertices);
        uvs.reserve(vertices);
        indices.reserve(corners);
    }

    /// One mesh placed by `toRoot`. Positions and normals go through the transform exactly as a mesh
    /// builder's would; attributes the mesh lacks get the builder's defaults.
    void Append(const Mesh& mesh, const Matrix4& toRoot) {
        // Must be read before `positions` grows: it is added to each of the mesh's indices. With
        // 100 vertices already merged, index 5 becomes 105.
        const auto first = static_cast<std::uint32_t>(positions.size());
        const std::vector<Vector3>& vertices = mesh.vertices();
        const std::size_t count = vertices.size();
        const bool identity = toRoot == Matrix4(1.0f);
        const std::size_t withNormals = std::min(count, mesh.normals().size());
        if (identity) {
            positions.insert(positions.end(), vertices.begin(), vertices.end());
            normals.insert(normals.end(), mesh.normals().begin(), mesh.normals().begin() + static_cast<std::ptrdiff_t>(withNormals));
        } else {
            positions.resize(first + count);
            Vector3* position = positions.data() + first;
            for (const Vector3& p : vertices) *position++ = Vector3(toRoot * Vector4(p, 1.0f));
            // The inverse transpose keeps normals at right angles to their surface when the scale
            // differs between axes; the 3x3 part leaves out translation.
            const glm::mat3 normalTransform = glm::transpose(glm::inverse(glm::mat3(toRoot)));
            normals.resize(first + withNormals);
            Vector3* normal = normals.data() + first;
            const Vector3* from = mesh.normals().data();
            for (std::size_t i = 0; i < withNormals; ++i) *normal++ = Unit(normalTransform * from[i]);
        }
        // Vertices without a normal point up in the root's space, since this fill comes after the
        // transform and is not turned by it.
        normals.resize(first + count, Vector3(0.0f, 1.0f, 0.0f));
        AppendOrFill(colors, mesh.colors(), count, Color::white());
        AppendOrFill(uvs, mesh.uv(), count, Vector2(0.0f));

        // A mirroring transform turns every face inside out; swapping two corners keeps the fronts in front.
        const bool mirrored = !identity && glm::determinant(glm::mat3(toRoot)) < 0.0f;
        const std::vector<std::uint32_t>& triangles = mesh.triangles();
        const std::size_t corners = triangles.size() / 3 * 3;
        const std::size_t start = indices.size();
        indices.resize(start + corners);
        std::uint32_t* index = indices.data() + start;
        // For a mirrored mesh the corners 0, 1, 2 are written as 0, 2, 1.
        const std::size_t second = mirrored ? 2 : 1, third = mirrored ? 1 : 2;
        for (std::size_t i = 0; i < corners; i += 3) {
            *index++ = first + triangles[i];
            *index++ = first + triangles[i + second];
            *index++ = first + triangles[i + third];
        }
    }

    /// `math::Normalized`, inlined: it runs once per merged vertex.
    static Vector3 Unit(const Vector3& v) {
        const float length = std::sqrt(glm::dot(v, v));
        // A vector too short to have a direction becomes zero, which avoids dividing by zero.
        return length > math::Epsilon ? v / length : Vector3(0.0f);
    }

    template <class T>
    static void AppendOrFill(std::vector<T>& into, const std::vector<T>& from, std::size_t count, const T& missing) {
        // Surplus entries are cut and lacking ones filled, so `into` grows by exactly `count`.
        const std::size_t present = std::min(count, from.size());
        into.insert(into.end(), from.begin(), from.begin() + static_cast<std::ptrdiff_t>(present));
        into.resize(into.size() + (count - present), missing);
    }
};

}  // namespace

StaticBatch::StaticBatch(MaterialPtr batchMaterial, Transform* rootTransform, std::vector<Member> parts,
                         std::vector<Source> sources)
    : material(std::move(batchMaterial)), root(rootTransform), members(std::move(parts)), sources_(std::move(sources)) {}

const MeshPtr& StaticBatch::mesh() {
    if (mesh_) return mesh_;
    MergedArrays merged;
    merged.Reserve(sources_);
    for (const Source& source : sources_) merged.Append(*source.mesh, source.toRoot);
    auto built = std::make_shared<Mesh>("StaticBatch");
    built->SetVertices(std::move(merged.positions));
    built->SetNormals(std::move(merged.normals));
    built->SetColors(std::move(merged.colors));
    built->SetUVs(std::move(merged.uvs));
    built->SetTriangles(std::move(merged.indices));
    mesh_ = std::move(built);
    // With `mesh_` set the sources are not read again, so the batch lets go of its hold on the
    // source meshes.
    sources_.clear();
    sources_.shrink_to_fit();
    return mesh_;
}

}  // namespace korvel
