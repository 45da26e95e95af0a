/*
 * Builds the demo's meshes from formulas and simple shapes, coloured by vertex. The pipe sweeps
 * one cross-section along DemoPath's frames, and the terrain samples a height formula around the
 * same path, so the two stay aligned through the bends. Trees, rocks, cones and crates are built
 * about their own origin, for the caller to place. Nothing is random: the same arguments give the
 * same geometry.
 */
#include "content/demo/DemoScenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/demo/DemoPath.h"
#include "korvel/render/MeshBuilder.h"
#include "korvel/render/MeshKit.h"

namespace dashvale::demo {

using korvel::Color;
using korvel::MeshKit;
using korvel::MeshPtr;
using korvel::Vector2;
using korvel::Vector3;

namespace {

constexpr int kArcSegments = 10;
constexpr float kWallTopDegrees = -10.0f;  ///< the walls stop this far short of upright (negative) or curl past it
constexpr int kLanes = 5;

/// Smooth bumps from a few sines: cheap, endless and the same every run.
float Hills(float distance, float across) {
    // The amplitudes add up to 9.5, so the result stays between -9.5 and 9.5.
    return 5.0f * std::sin(distance * 0.031f + across * 0.045f) + 3.0f * std::sin(distance * 0.083f - across * 0.11f) +
           1.5f * std::sin(across * 0.27f + distance * 0.19f);
}

Color Shade(const Color& c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

}  // namespace

MeshPtr DemoScenery::Pipe(float from, float to) {
    // Traced from the left wall's top, down, across the floor and up the right wall, so the faces look in.
    std::vector<Vector2> profile;
    // With -10 degrees this is 190, so the left arc runs from 190 to 270 and starts at about x
    // -22.6, y 13.2.
    const float top = 180.0f - kWallTopDegrees;
    for (int i = 0; i <= kArcSegments; ++i) {
        const float a = (top + (270.0f - top) * static_cast<float>(i) / kArcSegments) * korvel::math::Deg2Rad;
        profile.emplace_back(-kFloorHalfWidth + kWallRadius * std::cos(a), kWallRadius + kWallRadius * std::sin(a));
    }
    // Starts at 1 because the left arc already ended on the floor's edge at -6.8; repeating that
    // point would add a zero-width segment and shift the segment numbers the colours rely on. Each
    // lane is 13.6 / 5 = 2.72 units wide.
    for (int i = 1; i <= kLanes; ++i) {
        profile.emplace_back(-kFloorHalfWidth + 2.0f * kFloorHalfWidth * static_cast<float>(i) / kLanes, 0.0f);
    }
    for (int i = 1; i <= kArcSegments; ++i) {
        const float a = (270.0f + (90.0f + kWallTopDegrees) * static_cast<float>(i) / kArcSegments) * korvel::math::Deg2Rad;
        profile.emplace_back(kFloorHalfWidth + kWallRadius * std::cos(a), kWallRadius + kWallRadius * std::sin(a));
    }
    MeshKit::SweepOptions options;
    // Segments count along the profile: 0 to 9 are the left wall, 10 to 14 the lanes and 15 to 24
    // the right wall. A band lasts four frames, which is 12 units at the sweep's step of 3.
    options.color = [](int segment, int frame) {
        const bool band = (frame / 4) % 2 == 0;  // slices along the track read as speed
        if (segment >= kArcSegments && segment < kArcSegments + kLanes) {
            const int lane = segment - kArcSegments;
            const Color sand = lane % 2 == 0 ? Color::FromHex(0xEFD3A0) : Color::FromHex(0xE2BE84);
            return lane == kLanes / 2 && band ? Color::FromHex(0xF8E6C2) : sand;
        }
        // Mirrors the two walls so that both count up from the floor: segments 9 and 15 give 0,
        // segments 0 and 24 give 9, the rim.
        const int fromFloor = segment < kArcSegments ? kArcSegments - 1 - segment : segment - kArcSegments - kLanes;
        if (fromFloor == kArcSegments - 1) return Color::FromHex(0xFFE3EC);  // the rim
        const Color low = Color::FromHex(0x3FA7B5), high = Color::FromHex(0x8ADBD0);
        const Color wall = Color::Lerp(low, high, static_cast<float>(fromFloor) / (kArcSegments - 1));
        return band ? wall : Shade(wall, 0.9f);
    };
    return MeshKit::Sweep(profile, DemoPath::Frames(from, to, 3.0f), options);
}

float DemoScenery::TerrainHeight(float distance, float across) {
    const float away = std::fabs(across);
    // Low beside the pipe, rising into hills and mountains further out.
    const float rise = std::max(away - 24.0f, 0.0f);
    // Up to 24 units out the ground is flat at -3, just past the wall tops at about 22.6. The
    // hills fade in over the next 25 units, so no step shows where they begin. At 64 units out the
    // rise is 40, giving -3 + 12 = 9 before the hills are added.
    return -3.0f + rise * 0.3f + 1.4f * Hills(distance, across) * std::min(rise / 25.0f, 1.0f) +
           std::max(away - 90.0f, 0.0f) * 0.6f;
}

MeshPtr DemoScenery::Terrain(float from, float to) {
    const std::vector<float> across = {-190, -150, -118, -92, -70, -52, -38, -28, -16, 0,
                                       16,   28,   38,   52,  70,  92,  118, 150, 190};
    korvel::MeshBuilder b;
    const float step = 9.0f;
    for (float d = from; d < to; d += step) {
        for (std::size_t i = 0; i + 1 < across.size(); ++i) {
            auto at = [&](float dist, float x) {
                return DemoPath::PointAt(dist) + DemoPath::RotationAt(dist) * Vector3(x, TerrainHeight(dist, x), 0.0f);
            };
            // Neighbouring cells compute their shared corners from the same distance and offset,
            // so the facets meet without gaps.
            const Vector3 p0 = at(d, across[i]), p1 = at(d + step, across[i]);
            const Vector3 p2 = at(d + step, across[i + 1]), p3 = at(d, across[i + 1]);
            const float height = (TerrainHeight(d, across[i]) + TerrainHeight(d, across[i + 1])) * 0.5f;
            const float t = std::clamp((height + 3.0f) / 40.0f, 0.0f, 1.0f);
            Color grass = Color::Lerp(Color::FromHex(0x6DBE6A), Color::FromHex(0xC8D977), t);
            if (height > 48.0f) grass = Color::FromHex(0xF1EEE8);  // snowy tops
            const int checker = (static_cast<int>(d / step) + static_cast<int>(i)) % 2;
            b.SetColor(checker ? grass : Shade(grass, 0.94f));
            // Two triangles with their own normals, so every facet catches the light differently.
            b.AddTriangle(p0, p1, p2);
            b.AddTriangle(p0, p2, p3);
        }
    }
    return b.Build("Terrain");
}

MeshPtr DemoScenery::Tree(int variant) {
    const Color leaves = variant % 3 == 0 ? Color::FromHex(0x2E8B57) : variant % 3 == 1 ? Color::FromHex(0x3C9D5D)
                                                                                        : Color::FromHex(0x5DB35A);
    const MeshPtr trunk = MeshKit::Cylinder(0.6f, 3.0f, 6, {Color::FromHex(0x8B5A3C)});
    const MeshPtr lower = MeshKit::Cone(3.6f, 6.0f, 7, {leaves});
    // Shade does not clamp, but the brightest channel among these leaves, 0xB3, only reaches about
    // 200 of 255.
    const MeshPtr upper = MeshKit::Cone(2.6f, 4.5f, 7, {Shade(leaves, 1.12f)});
    return MeshKit::Merge({{trunk.get(), korvel::Matrix4(1.0f)},
                           {lower.get(), glm::translate(korvel::Matrix4(1.0f), Vector3(0, 2.5f, 0))},
                           {upper.get(), glm::translate(korvel::Matrix4(1.0f), Vector3(0, 5.5f, 0))}},
                          "Tree");
}

MeshPtr DemoScenery::Rock(int variant) {
    const Color stone = variant % 2 ? Color::FromHex(0xA7A9B4) : Color::FromHex(0x9198A6);
    // The size runs through 2, 3 and 4 while the colour alternates, so six variants pass before a
    // rock repeats.
    return MeshKit::Sphere(2.0f + static_cast<float>(variant % 3), 6, 3, {stone});
}

MeshPtr DemoScenery::TrafficCone() {
    const MeshPtr base = MeshKit::Box(Vector3(1.6f, 0.2f, 1.6f), {Color::FromHex(0xFF6B35)});
    const MeshPtr body = MeshKit::Cone(0.65f, 2.0f, 10, {Color::FromHex(0xFF7F3F)});
    const MeshPtr band = MeshKit::TorusSegment(0.42f, 0.09f, 0.0f, 360.0f, 10, 4, {Color::white()});
    return MeshKit::Merge({{base.get(), glm::translate(korvel::Matrix4(1.0f), Vector3(0, 0.1f, 0))},
                           {body.get(), glm::translate(korvel::Matrix4(1.0f), Vector3(0, 0.2f, 0))},
                           {band.get(), glm::translate(korvel::Matrix4(1.0f), Vector3(0, 1.05f, 0))}},
                          "TrafficCone");
}

MeshPtr DemoScenery::Crate() {
    return MeshKit::RoundedBox(Vector3(2.4f), 0.25f, 1, {Color::FromHex(0xF2A541)});
}

}  // namespace dashvale::demo
