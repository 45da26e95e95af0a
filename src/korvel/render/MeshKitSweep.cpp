/*
 * Makes meshes out of other geometry: a 2D profile carried along a row of frames, or several
 * meshes joined into one. The sweep first places every profile point in every frame, then joins
 * neighbours into quads. Unlike the ready-made shapes it runs no facing test, so reversing either
 * the profile or the frames turns the surface over.
 */
#include <cmath>

#include "korvel/render/MeshBuilder.h"
#include "korvel/render/MeshKit.h"

namespace korvel {

MeshPtr MeshKit::Sweep(const std::vector<Vector2>& profile, const std::vector<Frame>& frames,
                       const SweepOptions& options) {
    MeshBuilder b;
    const std::size_t n = profile.size();
    if (n < 2 || frames.size() < 2) return b.Build("Sweep");
    // A closed profile has one segment more, from the last point back to the first; k and the
    // modulo below wrap for it.
    const std::size_t segments = options.closed ? n : n - 1;

    std::vector<std::vector<Vector3>> points(frames.size(), std::vector<Vector3>(n));
    for (std::size_t j = 0; j < frames.size(); ++j) {
        for (std::size_t i = 0; i < n; ++i) {
            points[j][i] = frames[j].position + frames[j].rotation * Vector3(profile[i].x, profile[i].y, 0.0f);
        }
    }
    // Texture coordinates in world units: u along the profile, v along the path.
    std::vector<float> u(n + 1, 0.0f);
    // The extra entry is the far end of the closing segment. A closed unit square gives 0, 1, 2,
    // 3, 4, so its last flat quad runs from 3 to 4 and not back to 0.
    for (std::size_t i = 1; i <= n; ++i) u[i] = u[i - 1] + math::Distance(profile[i - 1], profile[i % n]);
    std::vector<float> v(frames.size(), 0.0f);
    for (std::size_t j = 1; j < frames.size(); ++j) v[j] = v[j - 1] + math::Distance(frames[j - 1].position, frames[j].position);
    auto colorOf = [&](std::size_t i, std::size_t j) {
        return options.color ? options.color(static_cast<int>(i), static_cast<int>(j)) : Color::white();
    };

    if (options.smooth) {
        std::vector<std::vector<std::uint32_t>> ids(frames.size(), std::vector<std::uint32_t>(n));
        for (std::size_t j = 0; j < frames.size(); ++j) {
            for (std::size_t i = 0; i < n; ++i) {
                // A shared vertex can hold one colour, so it takes that of the segment starting at
                // it. The last point of an open profile and the last frame start none and borrow
                // the one before.
                b.SetColor(colorOf(std::min(i, segments - 1), std::min(j, frames.size() - 2)));
                ids[j][i] = b.AddVertex(points[j][i], Vector3(0.0f), Vector2(u[i], v[j]));
            }
        }
        for (std::size_t j = 0; j + 1 < frames.size(); ++j) {
            for (std::size_t i = 0; i < segments; ++i) {
                const std::size_t k = (i + 1) % n;
                b.AddIndexedTriangle(ids[j][i], ids[j + 1][i], ids[j + 1][k]);
                b.AddIndexedTriangle(ids[j][i], ids[j + 1][k], ids[j][k]);
                if (options.doubleSided) {
                    b.AddIndexedTriangle(ids[j][i], ids[j + 1][k], ids[j + 1][i]);
                    b.AddIndexedTriangle(ids[j][i], ids[j][k], ids[j + 1][k]);
                }
            }
        }
        return b.Build("Sweep", true);
    }

    for (std::size_t j = 0; j + 1 < frames.size(); ++j) {
        for (std::size_t i = 0; i < segments; ++i) {
            const std::size_t k = (i + 1) % n;
            b.SetColor(colorOf(i, j));
            // a (this point, this frame) → next frame → next point, next frame → next point: clockwise seen
            // from the left of the profile's direction.
            const Vector3 &a = points[j][i], &d = points[j + 1][i], &c = points[j + 1][k], &bb = points[j][k];
            const Vector2 ua(u[i], v[j]), ud(u[i], v[j + 1]), uc(u[i + 1], v[j + 1]), ub(u[i + 1], v[j]);
            b.AddQuad(a, d, c, bb, ua, ud, uc, ub);
            // The same quad in the opposite order, with each texture coordinate still paired with
            // its corner.
            if (options.doubleSided) b.AddQuad(a, bb, c, d, ua, ub, uc, ud);
        }
    }
    return b.Build("Sweep");
}

MeshPtr MeshKit::Merge(const std::vector<Part>& parts, std::string name) {
    MeshBuilder b;
    for (const Part& part : parts) {
        if (!part.mesh) continue;
        // Must come before Append, and for every part, or a part would be placed by its
        // predecessor's transform.
        b.SetTransform(part.transform);
        b.Append(*part.mesh, part.tint);
    }
    return b.Build(std::move(name));
}

}  // namespace korvel
