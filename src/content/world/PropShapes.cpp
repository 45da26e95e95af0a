/*
 * Builds the meshes of props and of the pieces they break into, from simple primitives coloured
 * part by part. A constant table gives a prop type its box and default material; a row of it goes
 * to `Mesh` together with a look, and the type picks the builder. A builder gathers primitives and
 * their transforms in a `Parts`, then merges them into one mesh. Sizes are mostly fractions of the
 * box, so changing a row reshapes its prop, while the thicknesses written as plain numbers stay
 * the same. Nothing is cached here: every call builds again.
 */
#include "content/world/PropShapes.h"

#include <cmath>
#include <vector>

#include "korvel/render/MeshKit.h"

namespace dashvale::world {

namespace {

using korvel::Color;
using korvel::Matrix4;
using korvel::MeshKit;
using korvel::MeshPtr;
using korvel::Vector3;
using T = Prop::PropType;

// One row per type, since `Find` stops at the first match. The size drives more than the body:
// `PropSkins` also derives the debris chunks and dust puffs from it. `Unique` has no row, so
// looking it up finds nothing.
constexpr PropShape kShapes[] = {
    {T::Box, {2.6f, 2.6f, 2.6f}, PropMaterial::Wood},
    {T::Barrel, {2.2f, 2.6f, 2.2f}, PropMaterial::Metal},
    {T::RoadBlocker, {5.0f, 2.0f, 0.8f}, PropMaterial::Plastic},
    {T::Pole, {0.9f, 7.0f, 0.9f}, PropMaterial::Metal},
    {T::Cone, {1.6f, 2.4f, 1.6f}, PropMaterial::Plastic},
    {T::RotatingWallOutline, {12.0f, 12.0f, 0.8f}, PropMaterial::Metal},
    {T::Water, {13.6f, 0.3f, 20.0f}, PropMaterial::Ice},
    {T::RotatingWall, {12.0f, 2.5f, 1.2f}, PropMaterial::Stone},
    {T::CrossWall, {12.0f, 12.0f, 1.2f}, PropMaterial::Stone},
    {T::BlockSide, {4.5f, 4.0f, 4.0f}, PropMaterial::Stone},
    {T::BlockCenter, {5.5f, 4.0f, 4.0f}, PropMaterial::Stone},
    {T::BlockSideSpeed, {4.5f, 4.0f, 4.0f}, PropMaterial::Stone},
    {T::BlockCenterSpeed, {5.5f, 4.0f, 4.0f}, PropMaterial::Stone},
    {T::TrackPieceCenter, {5.5f, 0.4f, 10.0f}, PropMaterial::Stone},
    {T::TrackPieceSide1, {4.0f, 0.4f, 10.0f}, PropMaterial::Stone},
    {T::TrackPieceSide2, {4.0f, 0.4f, 10.0f}, PropMaterial::Stone},
    {T::BlockSideWedge, {4.5f, 3.0f, 6.0f}, PropMaterial::Stone},
    {T::BlockCenterWedge, {5.5f, 3.0f, 6.0f}, PropMaterial::Stone},
    {T::BlockDoubleWedge, {5.5f, 3.0f, 10.0f}, PropMaterial::Stone},
    {T::SpiralTrack, {6.0f, 0.5f, 10.0f}, PropMaterial::Stone},
    {T::SpiralTrackSpeed, {6.0f, 0.5f, 10.0f}, PropMaterial::Stone},
    {T::RollingWall, {12.0f, 3.2f, 3.2f}, PropMaterial::Wood},
    {T::MovingWall, {6.0f, 4.0f, 1.0f}, PropMaterial::Stone},
    {T::RampMidPipeBasic, {6.0f, 2.5f, 8.0f}, PropMaterial::Wood},
    {T::RampSidePipeBasic, {4.0f, 2.5f, 8.0f}, PropMaterial::Wood},
    {T::RampMidSidePipeBasic, {10.0f, 2.5f, 8.0f}, PropMaterial::Wood},
    {T::RampFullPipeBasic, {13.6f, 2.5f, 8.0f}, PropMaterial::Wood},
    {T::RampMidPipe, {6.0f, 3.0f, 9.0f}, PropMaterial::Metal},
    {T::RampSidePipe, {4.0f, 3.0f, 9.0f}, PropMaterial::Metal},
    {T::RampMidSidePipe, {10.0f, 3.0f, 9.0f}, PropMaterial::Metal},
    {T::RampFullPipe, {13.6f, 3.0f, 9.0f}, PropMaterial::Metal},
};

Matrix4 At(const Vector3& offset) { return glm::translate(Matrix4(1.0f), offset); }
// The rotation is applied first, about the part's own origin, and the move second. Swapping the
// factors would swing the part around the prop's origin instead.
Matrix4 At(const Vector3& offset, const korvel::Quaternion& rotation) {
    return glm::translate(Matrix4(1.0f), offset) * glm::mat4_cast(rotation);
}

/// Parts merged into one mesh, so a prop is one draw.
class Parts {
public:
    // Stores the mesh twice: the shared pointer keeps it alive, the raw pointer is what the merge
    // reads. Callers pass temporaries, which would otherwise be gone before `Build` runs.
    void Add(const MeshPtr& mesh, const Matrix4& transform) {
        keep_.push_back(mesh);
        parts_.push_back({mesh.get(), transform});
    }
    MeshPtr Build(const char* name) const { return MeshKit::Merge(parts_, name); }

private:
    // Owns the meshes that `parts_` points to, so both must grow together and live until the merge
    // is done.
    std::vector<MeshPtr> keep_;
    std::vector<MeshKit::Part> parts_;
};

/// A block standing on its base: `Box` is centred, so lift it by half its height.
void Block(Parts& parts, const Vector3& size, const Vector3& base, const Color& color, float rounding = 0.0f) {
    // Zero rounding picks the plain box, which is the default for trims and stripes.
    const MeshPtr mesh =
        rounding > 0.0f ? MeshKit::RoundedBox(size, rounding, 1, {color}) : MeshKit::Box(size, {color});
    parts.Add(mesh, At(base + Vector3(0.0f, size.y * 0.5f, 0.0f)));
}

/// Chevrons pointing down the track along a top face at `height`: speed, readable from far.
void Arrows(Parts& parts, float width, float length, float height, const Color& color) {
    // One chevron for every full 3 units of length, but at least one: a block 4 long gets 1, a
    // slab 10 long gets 3.
    const int count = std::max(1, static_cast<int>(length / 3.0f));
    for (int i = 0; i < count; ++i) {
        // Centres each chevron in its equal share of the length. With length 10 and 3 chevrons, z
        // is about -3.33, 0 and 3.33.
        const float z = -length * 0.5f + (static_cast<float>(i) + 0.5f) * length / static_cast<float>(count);
        // Two bars turned by opposite 35 degree angles meet near the middle and form the V.
        // Raising them by 0.04, half their thickness, rests them on the surface rather than
        // sinking them into it.
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 bar(width * 0.32f, 0.08f, 0.45f);
            parts.Add(MeshKit::Box(bar, {color}), At(Vector3(side * width * 0.14f, height + 0.04f, z - 0.35f),
                                                     korvel::math::Euler(0.0f, side * -35.0f, 0.0f)));
        }
    }
}

MeshPtr Crate(const Vector3& s, const PropLook& look) {
    Parts parts;
    // The body is 94% of the box and starts 3% up, which leaves an equal margin at the top and
    // bottom for the wider trim bands to stand out from.
    Block(parts, s * 0.94f, Vector3(0.0f, s.y * 0.03f, 0.0f), look.body, 0.12f);
    // Heights of the band centres. With a thickness of 12% the bands cover 2-14% and 86-98% of the
    // height, so they stay inside the box.
    for (float y : {0.08f, 0.92f}) {
        parts.Add(MeshKit::Box(Vector3(s.x, s.y * 0.12f, s.z), {look.trim}), At(Vector3(0.0f, s.y * y, 0.0f)));
    }
    parts.Add(MeshKit::Box(Vector3(s.x * 1.01f, s.y * 0.14f, s.z * 0.2f), {look.trim}),
              At(Vector3(0.0f, s.y * 0.5f, 0.0f), korvel::math::Euler(0.0f, 0.0f, 45.0f)));
    return parts.Build("Crate");
}

MeshPtr Barrel(const Vector3& s, const PropLook& look) {
    Parts parts;
    const float radius = s.x * 0.5f;
    // The cylinder grows upward from its origin, so it needs no lift, unlike the centred box that
    // `Block` raises.
    parts.Add(MeshKit::Cylinder(radius, s.y, 10, {look.body, true}), At(Vector3(0.0f)));
    for (float y : {0.2f, 0.8f}) {
        parts.Add(MeshKit::TorusSegment(radius, 0.09f, 0.0f, 360.0f, 12, 4, {look.trim}),
                  At(Vector3(0.0f, s.y * y, 0.0f)));
    }
    parts.Add(MeshKit::Cylinder(radius * 0.8f, 0.06f, 10, {look.accent}), At(Vector3(0.0f, s.y, 0.0f)));
    return parts.Build("Barrel");
}

MeshPtr Striped(const Vector3& s, const PropLook& look) {
    Parts parts;
    // The legs reach 60% of the height and the striped board takes the remaining 40%, so the two
    // meet without a gap: 1.2 and 0.8 units for a height of 2.
    for (float x : {-0.38f, 0.38f})
        Block(parts, Vector3(0.3f, s.y * 0.6f, s.z), Vector3(s.x * x, 0.0f, 0.0f), look.trim);
    const int stripes = 6;
    for (int i = 0; i < stripes; ++i) {
        // Six stripes share the full width. For a width of 5 each is about 0.83 wide and the first
        // is centred at about -2.08; even ones take the accent, odd ones are white.
        const float w = s.x / stripes;
        Block(parts, Vector3(w, s.y * 0.4f, s.z * 0.5f),
              Vector3(-s.x * 0.5f + w * (static_cast<float>(i) + 0.5f), s.y * 0.6f, 0.0f),
              i % 2 ? Color::white() : look.accent);
    }
    return parts.Build("RoadBlocker");
}

MeshPtr PoleMesh(const Vector3& s, const PropLook& look) {
    Parts parts;
    // An odd number of bands makes the lowest and the highest both white, so the accent knob
    // contrasts with the band beneath it. At a height of 7 each band is 1 unit tall.
    const int bands = 7;
    for (int i = 0; i < bands; ++i) {
        parts.Add(MeshKit::Cylinder(s.x * 0.42f, s.y / bands, 8, {i % 2 ? look.accent : Color::white(), true}),
                  At(Vector3(0.0f, s.y * static_cast<float>(i) / bands, 0.0f)));
    }
    parts.Add(MeshKit::Sphere(s.x * 0.55f, 8, 4, {look.accent}), At(Vector3(0.0f, s.y, 0.0f)));
    Block(parts, Vector3(s.x * 1.4f, 0.25f, s.z * 1.4f), Vector3(0.0f), look.trim);
    return parts.Build("Pole");
}

MeshPtr ConeMesh(const Vector3& s, const PropLook& look) {
    Parts parts;
    Block(parts, Vector3(s.x, 0.2f, s.z), Vector3(0.0f), look.trim);
    // The cone stands on the 0.2 thick foot and is shortened by the same amount, which puts its
    // tip exactly at the box's top. Change both numbers together.
    parts.Add(MeshKit::Cone(s.x * 0.42f, s.y - 0.2f, 10, {look.accent}), At(Vector3(0.0f, 0.2f, 0.0f)));
    // The ring has to follow the cone's taper. At 45% of a 2.4 height the cone's radius is about
    // 0.40, and the ring's 0.43 with a 0.08 tube wraps around it; another height needs another
    // radius.
    parts.Add(MeshKit::TorusSegment(s.x * 0.27f, 0.08f, 0.0f, 360.0f, 10, 4, {Color::white()}),
              At(Vector3(0.0f, s.y * 0.45f, 0.0f)));
    return parts.Build("Cone");
}

MeshPtr Ring(const Vector3& s, const PropLook& look) {
    Parts parts;
    // A torus lies flat by default, as the barrel's hoops do, so a quarter turn about x stands it
    // upright. For a width of 12 the radius 5.52 plus the tube 0.4 gives 5.92, just inside the
    // half width of 6.
    parts.Add(MeshKit::TorusSegment(s.x * 0.46f, s.z * 0.5f, 0.0f, 360.0f, 28, 6, {look.accent}),
              At(Vector3(0.0f, s.y * 0.5f, 0.0f), korvel::math::Euler(90.0f, 0.0f, 0.0f)));
    return parts.Build("RingOutline");
}

MeshPtr Pool(const Vector3& s, const PropLook& look) {
    Parts parts;
    // Water has its own two blues whatever the look says; `look` is accepted but not read, and the
    // cast below silences the unused parameter warning.
    const Color deep = Color::FromHex(0x3FA9E0), light = Color::FromHex(0x8EDBF5);
    const int rows = 8;
    for (int i = 0; i < rows; ++i) {
        // Rows lie edge to edge along z, 2.5 deep for a length of 20. Odd rows are mixed 35%
        // towards the light blue, which draws the waves.
        Block(parts, Vector3(s.x, s.y, s.z / rows),
              Vector3(0.0f, 0.0f, -s.z * 0.5f + s.z / rows * (static_cast<float>(i) + 0.5f)),
              Color::Lerp(deep, light, i % 2 ? 0.35f : 0.0f));
    }
    static_cast<void>(look);
    return parts.Build("Water");
}

MeshPtr Wall(const Vector3& s, const PropLook& look, bool cross) {
    Parts parts;
    // A cross ignores the box's height for its bars: each is as long as the box is wide and 14% of
    // that thick, so 12 by 1.68, and the two are tilted 45 degrees either way around the middle.
    const Vector3 bar = cross ? Vector3(s.x, s.x * 0.14f, s.z) : s;
    const float middle = cross ? s.y * 0.5f : 0.0f;
    for (float angle : cross ? std::vector<float>{45.0f, -45.0f} : std::vector<float>{0.0f}) {
        parts.Add(MeshKit::RoundedBox(bar, 0.3f, 1, {look.body}),
                  At(Vector3(0.0f, cross ? middle : s.y * 0.5f, 0.0f), korvel::math::Euler(0.0f, 0.0f, angle)));
        // The stripe is 5% deeper than the bar, so it shows on the front and back instead of being
        // hidden inside.
        parts.Add(MeshKit::Box(Vector3(bar.x * 0.9f, bar.y * 0.25f, bar.z * 1.05f), {look.accent}),
                  At(Vector3(0.0f, cross ? middle : s.y * 0.5f, 0.0f), korvel::math::Euler(0.0f, 0.0f, angle)));
    }
    // The hub covers the point where the bars cross. Turned to run along z, it starts at minus
    // half its length and so sticks out equally on both sides; its radius does not scale with the
    // box.
    if (cross)
        parts.Add(MeshKit::Cylinder(1.1f, s.z * 1.3f, 8, {look.trim}),
                  At(Vector3(0.0f, middle, -s.z * 0.65f), korvel::math::Euler(90.0f, 0.0f, 0.0f)));
    return parts.Build(cross ? "CrossWall" : "Wall");
}

MeshPtr BlockMesh(const Vector3& s, const PropLook& look, bool speed) {
    Parts parts;
    Block(parts, s, Vector3(0.0f), look.body, 0.35f);
    // The band is 2% larger than the body, because equal faces would lie in the same plane and
    // flicker. It covers 12-28% of the height.
    Block(parts, Vector3(s.x * 1.02f, s.y * 0.16f, s.z * 1.02f), Vector3(0.0f, s.y * 0.12f, 0.0f), look.trim);
    if (speed) Arrows(parts, s.x, s.z, s.y, look.accent);
    return parts.Build(speed ? "SpeedBlock" : "Block");
}

MeshPtr Slab(const Vector3& s, const PropLook& look, bool speed) {
    Parts parts;
    Block(parts, s, Vector3(0.0f), look.trim);
    Block(parts, Vector3(s.x * 0.8f, 0.05f, s.z), Vector3(0.0f, s.y, 0.0f), look.body);
    // The chevrons go 0.05 higher than the slab's top because the coloured strip of that thickness
    // lies between them.
    if (speed) Arrows(parts, s.x, s.z, s.y + 0.05f, look.accent);
    return parts.Build(speed ? "SpeedSlab" : "Slab");
}

MeshPtr WedgeMesh(const Vector3& s, const PropLook& look, bool twoWays) {
    Parts parts;
    // Two half-length wedges, each centred a quarter of the length from the middle, with the
    // second turned half way round to mirror the first. For a length of 10 they are 5 long and sit
    // at z -2.5 and 2.5.
    if (twoWays) {
        const Vector3 half(s.x, s.y, s.z * 0.5f);
        parts.Add(MeshKit::Wedge(half, {look.body}), At(Vector3(0.0f, 0.0f, -s.z * 0.25f)));
        parts.Add(MeshKit::Wedge(half, {look.body}),
                  At(Vector3(0.0f, 0.0f, s.z * 0.25f), korvel::math::Euler(0.0f, 180.0f, 0.0f)));
    } else {
        parts.Add(MeshKit::Wedge(s, {look.body}), At(Vector3(0.0f)));
    }
    Block(parts, Vector3(s.x * 1.02f, 0.3f, s.z), Vector3(0.0f), look.trim);
    return parts.Build("Wedge");
}

MeshPtr Log(const Vector3& s, const PropLook& look) {
    Parts parts;
    const float radius = s.y * 0.5f;
    const korvel::Quaternion alongX = korvel::math::Euler(0.0f, 0.0f, 90.0f);
    // The quarter turn about z sends the cylinder's upward axis towards -x, so it starts at plus
    // half the width and ends at minus half. Its axis is one radius up, which makes the log rest
    // on y = 0.
    parts.Add(MeshKit::Cylinder(radius, s.x, 10, {look.body, true}), At(Vector3(s.x * 0.5f, radius, 0.0f), alongX));
    for (float x : {-0.35f, 0.0f, 0.35f}) {
        parts.Add(MeshKit::TorusSegment(radius, 0.12f, 0.0f, 360.0f, 12, 4, {look.accent}),
                  At(Vector3(s.x * x, radius, 0.0f), alongX));
    }
    return parts.Build("RollingWall");
}

MeshPtr RampMesh(const Vector3& s, const PropLook& look, bool fancy) {
    Parts parts;
    parts.Add(MeshKit::Ramp(s.x, s.z, 0.0f, s.y, {look.body}), At(Vector3(0.0f)));
    for (float x : {-0.5f, 0.5f}) {
        // Each rail's centre is pulled in by half its 0.3 width, so its outer side is flush with
        // the ramp: 2.85 for a width of 6. The raised heights keep it above the surface.
        parts.Add(MeshKit::Ramp(0.3f, s.z, 0.05f, s.y + 0.1f, {look.trim}), At(Vector3(x * (s.x - 0.3f), 0.0f, 0.0f)));
    }
    if (fancy) {
        // Chevrons laid along the slope.
        const float slope = std::atan2(s.y, s.z) * korvel::math::Rad2Deg;
        for (int i = 0; i < 3; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / 3.0f;
            // The bars follow the surface as it rises towards +z, at 1/6, 1/2 and 5/6 of the
            // length. A positive turn about x would lower the +z end, hence the minus; a ramp 3
            // high and 9 long tilts them by about 18 degrees.
            parts.Add(
                MeshKit::Box(Vector3(s.x * 0.6f, 0.06f, 0.6f), {look.accent}),
                At(Vector3(0.0f, s.y * t + 0.04f, -s.z * 0.5f + s.z * t), korvel::math::Euler(-slope, 0.0f, 0.0f)));
        }
    }
    return parts.Build("Ramp");
}

}  // namespace

// The span and the pointers from `Find` refer to the constant table, so they stay valid for the
// whole run.
std::span<const PropShape> PropShapes::All() { return kShapes; }

// Gives null for a type without a row, which callers must check before using the shape.
const PropShape* PropShapes::Find(Prop::PropType type) {
    for (const PropShape& shape : kShapes) {
        if (shape.type == type) return &shape;
    }
    return nullptr;
}

// Types that share a silhouette share a builder and differ only in the size passed in. The switch
// has no default label, so a compiler that warns about unhandled enum values can point out a new
// type; one left out gets the plain box below.
MeshPtr PropShapes::Mesh(const PropShape& shape, const PropLook& look) {
    const Vector3& s = shape.size;
    switch (shape.type) {
        case T::Box: return Crate(s, look);
        case T::Barrel: return Barrel(s, look);
        case T::RoadBlocker: return Striped(s, look);
        case T::Pole: return PoleMesh(s, look);
        case T::Cone: return ConeMesh(s, look);
        case T::RotatingWallOutline: return Ring(s, look);
        case T::Water: return Pool(s, look);
        case T::RotatingWall:
        case T::MovingWall: return Wall(s, look, false);
        case T::CrossWall: return Wall(s, look, true);
        case T::BlockSide:
        case T::BlockCenter: return BlockMesh(s, look, false);
        case T::BlockSideSpeed:
        case T::BlockCenterSpeed: return BlockMesh(s, look, true);
        case T::TrackPieceCenter:
        case T::TrackPieceSide1:
        case T::TrackPieceSide2:
        case T::SpiralTrack: return Slab(s, look, false);
        case T::SpiralTrackSpeed: return Slab(s, look, true);
        case T::BlockSideWedge:
        case T::BlockCenterWedge: return WedgeMesh(s, look, false);
        case T::BlockDoubleWedge: return WedgeMesh(s, look, true);
        case T::RollingWall: return Log(s, look);
        case T::RampMidPipeBasic:
        case T::RampSidePipeBasic:
        case T::RampMidSidePipeBasic:
        case T::RampFullPipeBasic: return RampMesh(s, look, false);
        case T::RampMidPipe:
        case T::RampSidePipe:
        case T::RampMidSidePipe:
        case T::RampFullPipe: return RampMesh(s, look, true);
        case T::Unique: break;
    }
    return MeshKit::Box(s, {look.body});
}

MeshPtr PropShapes::Debris(const PropLook& look, int variant, float chunk) {
    // Colour repeats every three variants and shape every two, so variants 0 to 5 give each of the
    // six pairings once: 0 is a trim box, 3 a trim wedge.
    const Color color = variant % 3 == 0 ? look.trim : variant % 3 == 1 ? look.body : look.accent;
    if (variant % 2 == 0) return MeshKit::Box(Vector3(chunk, chunk * 0.7f, chunk * 0.85f), {color});
    return MeshKit::Wedge(Vector3(chunk, chunk * 0.8f, chunk), {color});
}

}  // namespace dashvale::world
