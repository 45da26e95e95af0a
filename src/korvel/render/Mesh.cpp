/*
 * Holds a mesh's vertex lists, either directly or behind a maker function that is run on demand.
 * Counts and bounds go through Measured, which runs the maker and keeps only the numbers, while
 * reading or changing a list goes through Made, which keeps the lists and drops the maker. Setters
 * raise the version; filling in deferred lists does not, since the geometry is the same.
 */
#include "korvel/render/Mesh.h"

#include <atomic>

namespace korvel {

std::uint64_t Mesh::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Reading through vertices() makes a deferred source's lists first; the members after it are
// initialised later, in declaration order, and so copy finished data. The copy has no maker, and
// starts with a new id and version 1.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices_(other.vertices()),
      normals_(other.normals_),
      colors_(other.colors_),
      uv_(other.uv_),
      triangles_(other.triangles_),
      bounds_(other.bounds_) {}

MeshPtr Mesh::Deferred(std::string name, std::function<MeshPtr()> make) {
    MeshPtr mesh = Lazy(std::move(name), std::move(make));
    mesh->Measured();
    return mesh;
}

MeshPtr Mesh::Lazy(std::string name, std::function<MeshPtr()> make) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->make_ = std::move(make);
    return mesh;
}

const Mesh& Mesh::Measured() const {
    if (make_ && !measured_) {
        // As in `Made`: only `Deferred` sets a maker, on a mesh it made on the heap as a non-const object.
        auto& self = const_cast<Mesh&>(*this);
        // Marked before the maker runs, so a maker that returns null is not retried on each query;
        // the counts then stay 0.
        self.measured_ = true;
        if (const MeshPtr sample = make_()) {
            self.bounds_ = sample->bounds();
            self.deferredVertices_ = sample->vertexCount();
            self.deferredTriangles_ = sample->triangleCount();
        }
    }
    return *this;
}

const Mesh& Mesh::Made() const {
    if (make_) {
        // Only `Deferred` sets a maker, and it makes the mesh on the heap as a non-const object, so filling in
        // its lists behind a const reader is sound.
        auto& self = const_cast<Mesh&>(*this);
        // The maker is moved out and cleared before it runs, so a read of this mesh from inside it
        // finds no maker and cannot recurse.
        const std::function<MeshPtr()> make = std::move(self.make_);
        self.make_ = nullptr;
        if (const MeshPtr made = make()) self.TakeLists(std::move(*made));
    }
    return *this;
}

// Takes only geometry and bounds; name, id and version remain this mesh's own.
void Mesh::TakeLists(Mesh&& from) {
    vertices_ = std::move(from.vertices_);
    normals_ = std::move(from.normals_);
    colors_ = std::move(from.colors_);
    uv_ = std::move(from.uv_);
    triangles_ = std::move(from.triangles_);
    bounds_ = from.bounds_;
}

void Mesh::SetVertices(std::vector<Vector3> positions) {
    // A deferred mesh must be filled before one list is replaced; otherwise the next read would
    // run the maker and overwrite the new values. The other setters do the same.
    Made();
    vertices_ = std::move(positions);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> values) {
    Made();
    normals_ = std::move(values);
    Touch();
}

void Mesh::SetColors(std::vector<Color> values) {
    Made();
    colors_ = std::move(values);
    Touch();
}

void Mesh::SetUVs(std::vector<Vector2> values) {
    Made();
    uv_ = std::move(values);
    Touch();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
    Made();
    triangles_ = std::move(indices);
    Touch();
}

void Mesh::Clear() {
    // Dropped without being run, since its result would be thrown away at once.
    make_ = nullptr;
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    triangles_.clear();
    bounds_ = Bounds{};
    Touch();
}

void Mesh::RecalculateNormals() {
    Made();
    std::vector<Vector3> sums(vertices_.size(), Vector3(0.0f));
    // Leftover indices that don't complete a triangle are ignored.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const std::uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Triangles pointing past the vertex list add nothing to the sums.
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        // Unnormalised: larger faces weigh more, which keeps thin slivers from bending the shading.
        const Vector3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sums[a] += n;
        sums[b] += n;
        sums[c] += n;
    }
    for (Vector3& n : sums) n = math::Normalized(n);
    normals_ = std::move(sums);
    Touch();
}

void Mesh::RecalculateBounds() {
    Made();
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box: x values 3 and
    // 5 give 3 to 5, not 0 to 5.
    Vector3 lo = vertices_.front(), hi = vertices_.front();
    for (const Vector3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace korvel
