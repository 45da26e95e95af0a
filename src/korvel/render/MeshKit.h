#pragma once

#include <functional>
#include <vector>

#include "korvel/math/Math.h"
#include "korvel/render/Color.h"
#include "korvel/render/Mesh.h"

namespace korvel {

/// Colour and shading of a ready-made shape.
struct MeshStyle {
    Color color = Color::white();
    bool smooth = false;  ///< shared normals where the surface is curved
};

/// Ready-made low-poly shapes for content. Every shape is one colour unless a colour function is given,
/// flat-shaded unless `smooth` is asked for, and has texture coordinates that tile once per face (per world
/// unit for sweeps). Sizes are world units; angles degrees.
class MeshKit {
public:
    MeshKit() = delete;

    using Style = MeshStyle;

    /// Centred on the origin.
    static MeshPtr Box(const Vector3& size, const Style& style = {});
    /// Centred; edges and corners rounded with `radius` (clamped to half the smallest side) in `segments`
    /// steps per quarter circle.
    static MeshPtr RoundedBox(const Vector3& size, float radius, int segments, const Style& style = {});
    /// Along y from 0 to `height`, with caps.
    static MeshPtr Cylinder(float radius, float height, int sides, const Style& style = {});
    /// Base at y 0, tip at `height`.
    static MeshPtr Cone(float radius, float height, int sides, const Style& style = {});
    /// Centred; `rings` ≥ 2 bands from pole to pole.
    static MeshPtr Sphere(float radius, int sides, int rings, const Style& style = {});
    /// A right triangular prism: full height at the back (z = +depth/2), sloping to nothing at the front; the
    /// base is centred on the origin at y 0.
    static MeshPtr Wedge(const Vector3& size, const Style& style = {});
    /// A ramp to drive up: `length` along z rising from `startHeight` at the front to `endHeight` at the back,
    /// with a flat base at y 0 and vertical sides; centred on x and z.
    static MeshPtr Ramp(float width, float length, float startHeight, float endHeight, const Style& style = {});
    /// Part of a torus around the y axis: tube of `minorRadius` at `majorRadius`, from `startAngle` sweeping
    /// `sweepAngle` degrees (about +y, from +z towards +x).
    static MeshPtr TorusSegment(float majorRadius, float minorRadius, float startAngle, float sweepAngle,
                                int segments, int sides, const Style& style = {});

    /// One frame of a sweep: the profile's x axis maps to rotation·right, its y axis to rotation·up.
    struct Frame {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    struct SweepOptions {
        bool closed = false;  ///< the profile's last point joins its first
        bool smooth = false;  ///< shared normals across the profile (curved walls read round)
        /// Colour of the quad between profile points i and i+1 and frames j and j+1; none = white.
        std::function<Color(int profileSegment, int frameSegment)> color;
        bool doubleSided = false;  ///< also faces looking the other way (a pipe seen from outside)
    };

    /// Sweeps a 2D profile along frames. Faces look to the left of the profile's direction (x right, y up)
    /// with the frames running away from the viewer: a U traced from its left top, down, across the bottom
    /// and up again faces inwards. u runs along the profile, v along the sweep, both in world units.
    static MeshPtr Sweep(const std::vector<Vector2>& profile, const std::vector<Frame>& frames,
                         const SweepOptions& options);

    /// One mesh from several, each through its own transform.
    struct Part {
        const Mesh* mesh = nullptr;
        Matrix4 transform{1.0f};
        Color tint = Color::white();
    };
    static MeshPtr Merge(const std::vector<Part>& parts, std::string name = "Merged");
};

}  // namespace korvel
