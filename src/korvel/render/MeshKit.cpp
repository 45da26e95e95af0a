/*
 * Builds solid shapes as meshes. Box, cylinder, sphere and torus fill a table of points and one of
 * normals, and AddGrid joins neighbouring entries into faces, sharing vertices when the style is
 * smooth. Cone, ramp and the flat caps add their faces directly. Every face goes through a Facing
 * helper that needs only the rough direction it should look, so corners may be listed either way
 * round. Each shape sets the colour on its own MeshBuilder before adding anything to it.
 */
#include "korvel/render/MeshKit.h"

#include <algorithm>
#include <cmath>

#include "korvel/render/MeshBuilder.h"

namespace korvel {
namespace {

/// Winding follows from geometry: each face is given the direction it must look, and the corners are put in
/// the order that makes that side the front. No shape below can come out inside out.
void QuadFacing(MeshBuilder& b, const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                const Vector3& outward) {
    // The cross product of the diagonals gives the quad's normal even when one edge has shrunk to
    // nothing. Corners must follow the rim in order; a zero result keeps the order given.
    if (glm::dot(glm::cross(p2 - p0, p3 - p1), outward) >= 0.0f) {
        b.AddQuad(p0, p1, p2, p3);
    } else {
        // Turning the quad over swaps p1 and p3 in the list, so the coordinates are spelled out:
        // p3 takes (1, 0) and p1 takes (0, 1).
        b.AddQuad(p0, p3, p2, p1, Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1));
    }
}

void TriangleFacing(MeshBuilder& b, const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& outward) {
    // Only the sign counts, so outward need not be unit length. With p0 at the origin, p1 (0, 0,
    // 1) and p2 (1, 0, 0), the product is (0, 1, 0): a downward outward swaps p1 and p2.
    if (glm::dot(glm::cross(p1 - p0, p2 - p0), outward) >= 0.0f) {
        b.AddTriangle(p0, p1, p2);
    } else {
        b.AddTriangle(p0, p2, p1);
    }
}

/// Smooth variant: shared corners with their own normals.
void SmoothTriangleFacing(MeshBuilder& b, std::uint32_t i0, std::uint32_t i1, std::uint32_t i2, const Vector3& p0,
                          const Vector3& p1, const Vector3& p2, const Vector3& outward) {
    if (glm::dot(glm::cross(p1 - p0, p2 - p0), outward) >= 0.0f) {
        b.AddIndexedTriangle(i0, i1, i2);
    } else {
        b.AddIndexedTriangle(i0, i2, i1);
    }
}

// Angles start at +z and turn towards +x: 0 degrees gives (0, y, radius), 90 gives (radius, y, 0).
Vector3 Ring(float radius, float degrees, float y) {
    const float a = degrees * math::Deg2Rad;
    return Vector3(std::sin(a) * radius, y, std::cos(a) * radius);
}

/// A grid of points with a normal each, joined into faces (flat or smooth).
void AddGrid(MeshBuilder& b, const std::vector<std::vector<Vector3>>& points,
             const std::vector<std::vector<Vector3>>& normals, bool smooth) {
    const std::size_t rows = points.size();
    // One row makes no face. Every row must match the first in length and hold at least two
    // points, since columns - 1 divides below.
    if (rows < 2) return;
    const std::size_t columns = points[0].size();
    std::vector<std::vector<std::uint32_t>> ids;
    if (smooth) {
        // One vertex per grid point, shared with its normal by up to four cells. Sharing ends at
        // the grid's edge: another AddGrid call adds its own vertices.
        ids.assign(rows, std::vector<std::uint32_t>(columns));
        for (std::size_t r = 0; r < rows; ++r) {
            for (std::size_t c = 0; c < columns; ++c) {
                const Vector2 uv(static_cast<float>(c) / static_cast<float>(columns - 1),
                                 static_cast<float>(r) / static_cast<float>(rows - 1));
                ids[r][c] = b.AddVertex(points[r][c], normals[r][c], uv);
            }
        }
    }
    for (std::size_t r = 0; r + 1 < rows; ++r) {
        for (std::size_t c = 0; c + 1 < columns; ++c) {
            const Vector3& p0 = points[r][c];
            const Vector3& p1 = points[r + 1][c];
            const Vector3& p2 = points[r + 1][c + 1];
            const Vector3& p3 = points[r][c + 1];
            // The summed corner normals only have to land on the right side of the face, so the
            // sum is left unnormalised.
            const Vector3 outward = normals[r][c] + normals[r + 1][c] + normals[r + 1][c + 1] + normals[r][c + 1];
            if (smooth) {
                // Degenerate corners (sphere poles) give zero-area triangles, which draw nothing.
                SmoothTriangleFacing(b, ids[r][c], ids[r + 1][c], ids[r + 1][c + 1], p0, p1, p2, outward);
                SmoothTriangleFacing(b, ids[r][c], ids[r + 1][c + 1], ids[r][c + 1], p0, p2, p3, outward);
            } else if (math::SqrMagnitude(p0 - p3) < 1e-12f) {
                TriangleFacing(b, p0, p1, p2, outward);  // a pole: the quad collapses to a triangle
            } else if (math::SqrMagnitude(p1 - p2) < 1e-12f) {
                TriangleFacing(b, p0, p1, p3, outward);
            } else {
                QuadFacing(b, p0, p1, p2, p3, outward);
            }
        }
    }
}

/// Positions across one axis of a rounded box: the rounding's steps at each end, flat in between.
std::vector<float> RoundedSteps(float half, float radius, int segments) {
    // With half 1, radius 0.25 and segments 2 the steps are -1, -0.875, -0.75, 0.75, 0.875, 1. The
    // wide middle gap becomes the flat part of the face.
    std::vector<float> steps;
    if (radius <= 0.0f) return {-half, half};
    for (int i = 0; i <= segments; ++i) {
        steps.push_back(-half + radius * static_cast<float>(i) / static_cast<float>(segments));
    }
    for (int i = 0; i <= segments; ++i) {
        steps.push_back(half - radius + radius * static_cast<float>(i) / static_cast<float>(segments));
    }
    return steps;
}

}  // namespace

// Radius 0 leaves two steps per axis, hence one quad per face.
MeshPtr MeshKit::Box(const Vector3& size, const Style& style) { return RoundedBox(size, 0.0f, 1, style); }

MeshPtr MeshKit::RoundedBox(const Vector3& size, float radius, int segments, const Style& style) {
    const Vector3 half = size * 0.5f;
    // A larger radius would make the inner box negative and cross the limits of the clamp below.
    // Size (4, 2, 6) with radius 3 gets radius 1 and an inner half size of (1, 0, 2).
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = std::max(segments, 1);
    const Vector3 inner = half - Vector3(radius);
    MeshBuilder b;
    b.SetColor(style.color);
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            const std::vector<float> us = RoundedSteps(half[ua], radius, segments);
            const std::vector<float> vs = RoundedSteps(half[va], radius, segments);
            std::vector<std::vector<Vector3>> points(vs.size(), std::vector<Vector3>(us.size()));
            std::vector<std::vector<Vector3>> normals = points;
            for (std::size_t r = 0; r < vs.size(); ++r) {
                for (std::size_t c = 0; c < us.size(); ++c) {
                    Vector3 q(0.0f);
                    q[axis] = side * half[axis];
                    q[ua] = us[c];
                    q[va] = vs[r];
                    // Project the cube surface point onto the rounded surface around the inner box.
                    const Vector3 core = glm::clamp(q, -inner, inner);
                    // In the flat middle of a face the offset runs straight along the axis; near
                    // edges and corners it leans over two or three axes. Neighbouring faces reach
                    // the same points along their common edge, so the surface closes.
                    const Vector3 offset = q - core;
                    const float length = math::Magnitude(offset);
                    Vector3 n(0.0f);
                    n[axis] = side;
                    if (radius > 0.0f && length > 1e-6f) n = offset / length;
                    points[r][c] = radius > 0.0f ? core + n * radius : q;
                    normals[r][c] = n;
                }
            }
            // Faces do not share vertices with each other, yet smooth rounding looks continuous
            // because both sides of an edge compute the same normals.
            AddGrid(b, points, normals, style.smooth);
        }
    }
    return b.Build(radius > 0.0f ? "RoundedBox" : "Box");
}

MeshPtr MeshKit::Cylinder(float radius, float height, int sides, const Style& style) {
    sides = std::max(sides, 3);
    MeshBuilder b;
    b.SetColor(style.color);
    // One column more than there are sides: the last repeats the first at 360 degrees, so a smooth
    // wall's texture ends at 1 instead of wrapping back.
    std::vector<std::vector<Vector3>> points(2, std::vector<Vector3>(static_cast<std::size_t>(sides) + 1));
    std::vector<std::vector<Vector3>> normals = points;
    for (int i = 0; i <= sides; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(sides);
        points[0][static_cast<std::size_t>(i)] = Ring(radius, angle, 0.0f);
        points[1][static_cast<std::size_t>(i)] = Ring(radius, angle, height);
        normals[0][static_cast<std::size_t>(i)] = normals[1][static_cast<std::size_t>(i)] = Ring(1.0f, angle, 0.0f);
    }
    AddGrid(b, points, normals, style.smooth);
    const Vector3 bottom(0.0f), top(0.0f, height, 0.0f);
    for (int i = 0; i < sides; ++i) {
        // The repeated column keeps a + 1 in range. The caps are flat fans even on a smooth
        // cylinder, which keeps the rim sharp.
        const std::size_t a = static_cast<std::size_t>(i), c = a + 1;
        TriangleFacing(b, bottom, points[0][a], points[0][c], Vector3(0, -1, 0));
        TriangleFacing(b, top, points[1][a], points[1][c], Vector3(0, 1, 0));
    }
    return b.Build("Cylinder");
}

MeshPtr MeshKit::Cone(float radius, float height, int sides, const Style& style) {
    sides = std::max(sides, 3);
    MeshBuilder b;
    b.SetColor(style.color);
    const Vector3 tip(0.0f, height, 0.0f);
    // The side's normal tilts up by the slope: (radial × height, radius) normalised.
    auto sideNormal = [&](float angle) {
        const Vector3 radial = Ring(1.0f, angle, 0.0f);
        // Radius 3 and height 4 give 0.8 outwards and 0.6 up, square to a side that goes 3 in and
        // 4 up.
        return math::Normalized(radial * height + Vector3(0.0f, radius, 0.0f));
    };
    for (int i = 0; i < sides; ++i) {
        const float a0 = 360.0f * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 360.0f * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vector3 p0 = Ring(radius, a0, 0.0f), p1 = Ring(radius, a1, 0.0f);
        const Vector3 outward = sideNormal((a0 + a1) * 0.5f);
        if (style.smooth) {
            const std::uint32_t i0 = b.AddVertex(p0, sideNormal(a0));
            const std::uint32_t i1 = b.AddVertex(p1, sideNormal(a1));
            // The tip has no single normal, so each side adds its own tip vertex with the normal
            // of the side's middle. Base corners use their exact angle, which neighbouring sides
            // compute alike.
            const std::uint32_t it = b.AddVertex(tip, outward, Vector2(0.5f, 1.0f));
            SmoothTriangleFacing(b, i0, i1, it, p0, p1, tip, outward);
        } else {
            TriangleFacing(b, p0, p1, tip, outward);
        }
        TriangleFacing(b, Vector3(0.0f), p0, p1, Vector3(0, -1, 0));
    }
    return b.Build("Cone");
}

MeshPtr MeshKit::Sphere(float radius, int sides, int rings, const Style& style) {
    sides = std::max(sides, 3);
    rings = std::max(rings, 2);
    std::vector<std::vector<Vector3>> points(static_cast<std::size_t>(rings) + 1,
                                             std::vector<Vector3>(static_cast<std::size_t>(sides) + 1));
    std::vector<std::vector<Vector3>> normals = points;
    for (int r = 0; r <= rings; ++r) {
        // With 4 rings polar runs 0, 45, 90, 135, 180 and y runs -1, -0.71, 0, 0.71, 1.
        const float polar = 180.0f * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the bottom pole
        const float y = -std::cos(polar * math::Deg2Rad);
        const float ringRadius = std::sin(polar * math::Deg2Rad);
        for (int s = 0; s <= sides; ++s) {
            const float angle = 360.0f * static_cast<float>(s) / static_cast<float>(sides);
            Vector3 n = Ring(ringRadius, angle, y);
            // The float sine of 180 degrees is not quite zero, and a large radius would scale the
            // remainder past AddGrid's collapse limit.
            if (r == 0 || r == rings) n = Vector3(0.0f, y, 0.0f);  // exact poles, so their quads collapse
            points[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)] = n * radius;
            normals[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)] = n;
        }
    }
    MeshBuilder b;
    b.SetColor(style.color);
    AddGrid(b, points, normals, style.smooth);
    return b.Build("Sphere");
}

MeshPtr MeshKit::Wedge(const Vector3& size, const Style& style) {
    return Ramp(size.x, size.z, 0.0f, size.y, style);
}

MeshPtr MeshKit::Ramp(float width, float length, float startHeight, float endHeight, const Style& style) {
    const float x = width * 0.5f, z = length * 0.5f;
    const Vector3 fl(-x, 0, -z), fr(x, 0, -z), bl(-x, 0, z), br(x, 0, z);
    const Vector3 ftl(-x, startHeight, -z), ftr(x, startHeight, -z), btl(-x, endHeight, z), btr(x, endHeight, z);
    MeshBuilder b;
    b.SetColor(style.color);
    // Square to the slope: length 4 with a rise of 3 gives (0, 0.8, -0.6).
    const Vector3 slopeNormal = math::Normalized(Vector3(0.0f, length, -(endHeight - startHeight)));
    QuadFacing(b, ftl, btl, btr, ftr, slopeNormal);
    QuadFacing(b, fl, fr, br, bl, Vector3(0, -1, 0));
    QuadFacing(b, bl, br, btr, btl, Vector3(0, 0, 1));
    // At start height 0 the front top corners fall on the bottom ones, so there is no front wall
    // and each side below is a triangle.
    if (startHeight > 0.0f) QuadFacing(b, fl, ftl, ftr, fr, Vector3(0, 0, -1));
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 f = side < 0 ? fl : fr, bk = side < 0 ? bl : br, ft = side < 0 ? ftl : ftr,
                      bt = side < 0 ? btl : btr;
        if (startHeight > 0.0f) {
            QuadFacing(b, f, ft, bt, bk, Vector3(side, 0, 0));
        } else {
            TriangleFacing(b, f, bt, bk, Vector3(side, 0, 0));
        }
    }
    return b.Build(startHeight > 0.0f ? "Ramp" : "Wedge");
}

MeshPtr MeshKit::TorusSegment(float majorRadius, float minorRadius, float startAngle, float sweepAngle, int segments,
                              int sides, const Style& style) {
    segments = std::max(segments, 1);
    sides = std::max(sides, 3);
    // Rows follow the sweep and columns go round the tube, the first column repeated to close it.
    std::vector<std::vector<Vector3>> points(static_cast<std::size_t>(segments) + 1,
                                             std::vector<Vector3>(static_cast<std::size_t>(sides) + 1));
    std::vector<std::vector<Vector3>> normals = points;
    for (int i = 0; i <= segments; ++i) {
        const float major = startAngle + sweepAngle * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 radial = Ring(1.0f, major, 0.0f);
        for (int j = 0; j <= sides; ++j) {
            const float minor = 360.0f * static_cast<float>(j) / static_cast<float>(sides) * math::Deg2Rad;
            const Vector3 n = radial * std::cos(minor) + Vector3(0.0f, std::sin(minor), 0.0f);
            points[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = radial * majorRadius + n * minorRadius;
            normals[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = n;
        }
    }
    MeshBuilder b;
    b.SetColor(style.color);
    AddGrid(b, points, normals, style.smooth);
    // After a full turn the last ring lies on the first and leaves no cut to cover; the margin
    // absorbs rounding in the angle.
    if (std::fabs(sweepAngle) < 359.99f) {
        // Caps where the tube is cut, looking out along the tube.
        for (int end = 0; end < 2; ++end) {
            const float major = startAngle + (end ? sweepAngle : 0.0f);
            const Vector3 centre = Ring(majorRadius, major, 0.0f);
            // Ring taken 90 degrees further on is the direction of travel. Sweeping from 0 to 90
            // degrees, the end cap sits on +x and looks along Ring(1, 180), which is -z. The start
            // cap looks back against the travel.
            Vector3 along = Ring(1.0f, major + 90.0f, 0.0f) * (sweepAngle >= 0.0f ? 1.0f : -1.0f);
            if (!end) along = -along;
            const auto& ring = points[end ? static_cast<std::size_t>(segments) : 0];
            for (int j = 0; j < sides; ++j) {
                TriangleFacing(b, centre, ring[static_cast<std::size_t>(j)], ring[static_cast<std::size_t>(j) + 1],
                               along);
            }
        }
    }
    return b.Build("TorusSegment");
}

}  // namespace korvel
