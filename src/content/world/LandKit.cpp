/*
 * Collects coloured primitives, each with its own transform, as the raw material for one landscape
 * mesh. The prop methods, from trees to crystals, all place their pieces through Add, which stores
 * the mesh and its matrix. Hash and Shade are small pure helpers that supply repeatable variety in
 * numbers and colours.
 */
#include "content/world/LandKit.h"

#include <cstdint>

namespace dashvale::world {

using korvel::Color;
using korvel::MeshKit;
using korvel::Vector3;

void LandKit::Add(const korvel::MeshPtr& mesh, const Vector3& position, const Vector3& euler, const Vector3& scale) {
    // parts_ holds only a raw pointer, and callers pass temporaries, so this copy keeps the mesh
    // alive.
    keep_.push_back(mesh);
    // Read from right to left: scale, then rotate, then move, so neither scale nor rotation
    // disturbs the position.
    const korvel::Matrix4 transform = glm::translate(korvel::Matrix4(1.0f), position) *
                                      glm::mat4_cast(korvel::math::Euler(euler)) *
                                      glm::scale(korvel::Matrix4(1.0f), scale);
    parts_.push_back({mesh.get(), transform});
}

float LandKit::Hash(int a, int b) {
    // Unsigned arithmetic wraps by definition, so large products and negative inputs still give
    // defined results.
    std::uint32_t h =
        static_cast<std::uint32_t>(a) * 0x9E3779B1u ^ (static_cast<std::uint32_t>(b) + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // Keeps 24 bits, which a float holds exactly, and divides by 2 to the 24th, so the result can
    // be 0 but never reaches 1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

Color LandKit::Shade(const Color& color, float factor) {
    // Factors above 1 lighten and the result is not clamped here; alpha is left alone.
    return Color(color.r * factor, color.g * factor, color.b * factor, color.a);
}

void LandKit::Tree(const Vector3& at, float scale, const Color& leaves, const Color& trunk) {
    Add(MeshKit::Cylinder(0.5f, 2.6f, 6, {trunk}), at, {}, Vector3(scale));
    // Add scales a part only about its own origin, so offsets between parts must be multiplied by
    // the scale as well, here and in the other props.
    Add(MeshKit::Sphere(2.4f, 7, 4, {leaves}), at + Vector3(0.0f, 4.0f * scale, 0.0f), {0.0f, 30.0f, 0.0f},
        Vector3(scale, scale * 1.1f, scale));
    Add(MeshKit::Sphere(1.6f, 6, 3, {Shade(leaves, 1.15f)}), at + Vector3(0.8f * scale, 5.4f * scale, 0.4f * scale), {},
        Vector3(scale));
}

void LandKit::Pine(const Vector3& at, float scale, const Color& needles, const Color& trunk, const Color& snow) {
    Add(MeshKit::Cylinder(0.45f, 2.0f, 6, {trunk}), at, {}, Vector3(scale));
    // At scale 1 the cones span 1.6 to 5.8, 3.8 to 7.4 and 6.1 to 8.3, each starting inside the
    // one below.
    Add(MeshKit::Cone(2.8f, 4.2f, 7, {needles}), at + Vector3(0.0f, 1.6f * scale, 0.0f), {}, Vector3(scale));
    Add(MeshKit::Cone(2.1f, 3.6f, 7, {Shade(needles, 1.1f)}), at + Vector3(0.0f, 3.8f * scale, 0.0f), {},
        Vector3(scale));
    Add(MeshKit::Cone(1.2f, 2.2f, 7, {snow}), at + Vector3(0.0f, 6.1f * scale, 0.0f), {}, Vector3(scale));
}

void LandKit::Rock(const Vector3& at, float scale, const Color& stone, int variant) {
    Add(MeshKit::Sphere(1.6f, 5 + variant % 3, 3, {stone}), at, {0.0f, 37.0f * static_cast<float>(variant), 0.0f},
        Vector3(scale * 1.3f, scale * 0.8f, scale));
}

void LandKit::Cactus(const Vector3& at, float scale, const Color& green, int variant) {
    const float height = 5.0f + 1.5f * static_cast<float>(variant % 2);
    Add(MeshKit::Cylinder(0.7f, height, 7, {green, true}), at, {}, Vector3(scale));
    Add(MeshKit::Sphere(0.7f, 7, 3, {green}), at + Vector3(0.0f, height * scale, 0.0f), {}, Vector3(scale));
    for (float side : {-1.0f, 1.0f}) {
        // Gives arms at 1.6 on the left and 2.8 on the right, before scaling.
        const float armHeight = (2.2f + side * 0.6f) * scale;
        // Lies outwards from 0.6 to 2.2, so it reaches the upright piece standing at 2.1.
        Add(MeshKit::Cylinder(0.45f, 1.6f, 6, {green}), at + Vector3(side * 0.6f * scale, armHeight, 0.0f),
            {0.0f, 0.0f, -side * 90.0f}, Vector3(scale));
        Add(MeshKit::Cylinder(0.45f, 2.0f, 6, {Shade(green, 1.08f)}),
            at + Vector3(side * 2.1f * scale, armHeight, 0.0f), {}, Vector3(scale));
    }
}

void LandKit::Lollipop(const Vector3& at, float scale, const Color& candy, const Color& stick) {
    Add(MeshKit::Cylinder(0.2f, 5.0f, 6, {stick}), at, {}, Vector3(scale));
    // The disc runs from z -0.3 to 0.3, centred on the stick, and the white ring sits at its front
    // face.
    Add(MeshKit::Cylinder(1.8f, 0.6f, 12, {candy}), at + Vector3(0.0f, 6.2f * scale, -0.3f * scale),
        {90.0f, 0.0f, 0.0f}, Vector3(scale));
    Add(MeshKit::TorusSegment(1.2f, 0.22f, 0.0f, 360.0f, 12, 4, {Color::white()}),
        at + Vector3(0.0f, 6.2f * scale, -0.35f * scale), {90.0f, 0.0f, 0.0f}, Vector3(scale));
}

void LandKit::Crystal(const Vector3& at, float scale, const Color& color) {
    Add(MeshKit::Cone(1.0f, 4.5f, 5, {color}), at, {8.0f, 0.0f, 6.0f}, Vector3(scale));
    Add(MeshKit::Cone(0.7f, 3.0f, 5, {Shade(color, 1.15f)}), at + Vector3(1.1f * scale, 0.0f, 0.4f * scale),
        {0.0f, 0.0f, -20.0f}, Vector3(scale));
    Add(MeshKit::Cone(0.6f, 2.4f, 5, {Shade(color, 0.9f)}), at + Vector3(-0.9f * scale, 0.0f, -0.5f * scale),
        {-15.0f, 0.0f, 18.0f}, Vector3(scale));
}

}  // namespace dashvale::world
