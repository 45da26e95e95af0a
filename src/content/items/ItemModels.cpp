/*
 * Builds the pickup meshes from simple primitives, each placed by a matrix from At and merged into
 * one mesh. Colour is baked into the vertices, which lets differently coloured models share the
 * single white material from Shiny. The part lists hold raw pointers, so the primitives' owning
 * pointers must stay in scope until Merge returns. Mesh builders make a new mesh on each call and
 * keep nothing; only the material is cached.
 */
#include "content/items/ItemModels.h"

#include "korvel/render/MeshKit.h"

namespace dashvale::content::items {
namespace {

using korvel::Color;
using korvel::MeshKit;
using korvel::Quaternion;
using korvel::Vector3;

constexpr Color kGold = Color::FromHex(0xFFC629);
constexpr Color kGoldDeep = Color::FromHex(0xE8961A);
constexpr Color kGoldLight = Color::FromHex(0xFFEA8A);
constexpr Color kRuby = Color::FromHex(0xFF2E55);
constexpr Color kMagnetRed = Color::FromHex(0xF2303F);
constexpr Color kSteel = Color::FromHex(0xDDE6F2);
constexpr Color kBlade = Color::FromHex(0xE9F3FF);
constexpr Color kGrip = Color::FromHex(0x7A4424);

// Scale applies first, then rotation, then the offset, so an offset is given in the parent's axes
// and is neither turned nor scaled.
korvel::Matrix4 At(const Vector3& offset, const Quaternion& rotation = korvel::math::Identity(),
                   const Vector3& scale = Vector3(1.0f)) {
    return glm::translate(korvel::Matrix4(1.0f), offset) * glm::mat4_cast(rotation) * glm::scale(korvel::Matrix4(1.0f), scale);
}

/// Turns a shape built along y (cylinders, cones) to lie along z.
Quaternion AlongZ() { return korvel::math::Euler(90.0f, 0.0f, 0.0f); }

}  // namespace

const korvel::MaterialPtr& ItemModels::Shiny() {
    // Made on the first call and shared from then on, so a change made to it through one renderer
    // shows on every model that uses it. The white base leaves the vertex colours as they are.
    static const korvel::MaterialPtr material = [] {
        korvel::MaterialPtr shiny = korvel::Material::CreateLit(Color::white(), "Pickup");
        shiny->emissionColor = Color(0.3f, 0.26f, 0.16f, 1.0f);
        return shiny;
    }();
    return material;
}

// Cylinders grow from their base, so each disc is set back by half its thickness to centre it on z
// = 0. Rim, face and boss reach 0.13, 0.16 and 0.19 to either side, each standing 0.03 proud of
// the last, so both sides of the coin look alike and no two flat faces coincide.
korvel::MeshPtr ItemModels::Coin() {
    const korvel::MeshPtr rim = MeshKit::Cylinder(1.0f, 0.26f, 18, {kGoldDeep});
    const korvel::MeshPtr face = MeshKit::Cylinder(0.78f, 0.32f, 18, {kGold});
    const korvel::MeshPtr boss = MeshKit::Cylinder(0.42f, 0.38f, 6, {kGoldLight});
    const korvel::MeshPtr notch = MeshKit::Box({0.16f, 0.16f, 0.4f}, {kGoldLight});
    std::vector<MeshKit::Part> parts{{rim.get(), At({0.0f, 0.0f, -0.13f}, AlongZ())},
                                     {face.get(), At({0.0f, 0.0f, -0.16f}, AlongZ())},
                                     {boss.get(), At({0.0f, 0.0f, -0.19f}, AlongZ() * korvel::math::Euler(0.0f, 30.0f, 0.0f))}};
    // Little studs round the face, the milled look of a real coin.
    for (int i = 0; i < 8; ++i) {
        // The same turn places the stud and rotates it, so its sides stay square to the radius.
        // Studs span 0.52 to 0.68 from the centre, between the boss at 0.42 and the face's edge at
        // 0.78.
        const Quaternion turn = korvel::math::Euler(0.0f, 0.0f, 45.0f * static_cast<float>(i));
        parts.push_back({notch.get(), At(turn * Vector3(0.0f, 0.6f, 0.0f), turn)});
    }
    return MeshKit::Merge(parts, "Coin");
}

// Assembled upright, then merged again as one part, so the lean is applied once and the offsets
// here stay simple. Upright it runs from y = 1.29 to -1.89; the final lift of 0.35 brings its
// middle back near the origin.
korvel::MeshPtr ItemModels::ChestKey() {
    const korvel::MeshPtr bow = MeshKit::TorusSegment(0.5f, 0.17f, 0.0f, 360.0f, 16, 6, {kGold});
    const korvel::MeshPtr ruby = MeshKit::Sphere(0.2f, 8, 5, {kRuby});
    const korvel::MeshPtr collar = MeshKit::Cylinder(0.2f, 0.22f, 10, {kGoldDeep});
    const korvel::MeshPtr shaft = MeshKit::Cylinder(0.12f, 1.7f, 8, {kGold});
    const korvel::MeshPtr bit = MeshKit::Box({0.42f, 0.16f, 0.2f}, {kGoldDeep});
    const korvel::MeshPtr tip = MeshKit::Sphere(0.14f, 8, 4, {kGold});
    const Quaternion facing = korvel::math::Euler(90.0f, 0.0f, 0.0f);  // the bow's ring in the x-y plane
    // Turned over, a cylinder grows downwards from its offset: the shaft starts at -0.05 and ends
    // 1.7 lower at -1.75, where the tip rounds it off.
    const Quaternion down = korvel::math::Euler(180.0f, 0.0f, 0.0f);   // the shaft hangs below the bow
    const korvel::MeshPtr key = MeshKit::Merge({{bow.get(), At({0.0f, 0.62f, 0.0f}, facing)},
                                                {ruby.get(), At({0.0f, 0.62f, 0.0f})},
                                                {collar.get(), At({0.0f, 0.05f, 0.0f}, down)},
                                                {shaft.get(), At({0.0f, -0.05f, 0.0f}, down)},
                                                {bit.get(), At({0.22f, -1.45f, 0.0f})},
                                                {bit.get(), At({0.18f, -1.15f, 0.0f}, korvel::math::Identity(), {0.8f, 1.0f, 1.0f})},
                                                {tip.get(), At({0.0f, -1.75f, 0.0f})}},
                                               "ChestKey");
    // Leaning, as a key is drawn on a treasure map.
    return MeshKit::Merge({{key.get(), At({0.0f, 0.35f, 0.0f}, korvel::math::Euler(0.0f, 0.0f, -35.0f))}}, "ChestKey");
}

korvel::MeshPtr ItemModels::HorseshoeMagnet(bool upright) {
    // Built lying in x-z with its poles along +z: the bend behind the origin, the arms running forward.
    const korvel::MeshPtr bend = MeshKit::TorusSegment(0.45f, 0.2f, 90.0f, 180.0f, 12, 8, {kMagnetRed});
    // Radius and spacing repeat the bend's 0.2 and 0.45, so the arms continue its ends without a
    // step.
    const korvel::MeshPtr arm = MeshKit::Cylinder(0.2f, 0.55f, 8, {kMagnetRed});
    const korvel::MeshPtr pole = MeshKit::Cylinder(0.21f, 0.3f, 8, {kSteel});
    std::vector<MeshKit::Part> parts{{bend.get(), At(Vector3(0.0f))}};
    for (float side : {-0.45f, 0.45f}) {
        parts.push_back({arm.get(), At({side, 0.0f, 0.0f}, AlongZ())});
        // Starts where the arm ends and runs to 0.55 + 0.3 = 0.85, which is POLE_REACH. Change
        // these lengths and that constant together, as the worn magnet's centre point is placed
        // from it.
        parts.push_back({pole.get(), At({side, 0.0f, 0.55f}, AlongZ())});
    }
    const korvel::MeshPtr lying = MeshKit::Merge(parts, "Magnet");
    // The upright form is the same mesh turned. Lying, it spans z from -0.65 to 0.85, so the shift
    // of 0.1 leaves it reaching 0.75 above and below the origin.
    if (!upright) return lying;
    // Poles up, bend down, centred on the origin.
    return MeshKit::Merge({{lying.get(), At({0.0f, -0.1f, 0.0f}, korvel::math::Euler(-90.0f, 0.0f, 0.0f))}}, "Magnet");
}

korvel::MeshPtr ItemModels::CrossedSwords() {
    const korvel::MeshPtr blade = MeshKit::Box({0.2f, 1.5f, 0.06f}, {kBlade});
    // Four sides and a 45 degree turn line the cone up with the flat blade: 0.14 * 0.707 is about
    // 0.1, half the blade's width.
    const korvel::MeshPtr point = MeshKit::Cone(0.14f, 0.3f, 4, {kBlade});
    const korvel::MeshPtr guard = MeshKit::Box({0.62f, 0.12f, 0.14f}, {kGold});
    const korvel::MeshPtr grip = MeshKit::Cylinder(0.07f, 0.38f, 6, {kGrip});
    const korvel::MeshPtr pommel = MeshKit::Sphere(0.11f, 6, 4, {kGold});
    const korvel::MeshPtr sword = MeshKit::Merge({{blade.get(), At({0.0f, 0.55f, 0.0f})},
                                                  {point.get(), At({0.0f, 1.3f, 0.0f}, korvel::math::Euler(0.0f, 45.0f, 0.0f))},
                                                  {guard.get(), At({0.0f, -0.22f, 0.0f})},
                                                  {grip.get(), At({0.0f, -0.66f, 0.0f})},
                                                  {pommel.get(), At({0.0f, -0.7f, 0.0f})}},
                                                 "Sword");
    // One sword mesh serves twice, leaning 35 degrees each way about the origin. The blades are
    // 0.06 thick, so offsets of 0.05 leave a gap of 0.04 between them and they cross without
    // cutting into each other.
    return MeshKit::Merge({{sword.get(), At({0.0f, 0.0f, -0.05f}, korvel::math::Euler(0.0f, 0.0f, 35.0f))},
                           {sword.get(), At({0.0f, 0.0f, 0.05f}, korvel::math::Euler(0.0f, 0.0f, -35.0f))}},
                          "CrossedSwords");
}

korvel::MeshPtr ItemModels::Halo(korvel::Color color, float radius) {
    // The torus is built flat in x-z, and the merge of this one part bakes in the turn that stands
    // it up. The tube adds 0.09 outside the given radius: 1.35 gives an outer edge at 1.44.
    const korvel::MeshPtr ring = MeshKit::TorusSegment(radius, 0.09f, 0.0f, 360.0f, 28, 5, {color});
    return MeshKit::Merge({{ring.get(), At(Vector3(0.0f), korvel::math::Euler(90.0f, 0.0f, 0.0f))}}, "Halo");
}

}  // namespace dashvale::content::items
