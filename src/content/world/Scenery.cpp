/*
 * Builds low-poly meshes for the horizon out of cones, cylinders and spheres coloured from the
 * land's theme. `Landmark` picks one shape function by landscape, and that function adds its parts
 * to a `LandKit` whose `Build` turns them into a mesh. `DebrisRock` and `DebrisPlace` take the
 * same piece number, one giving the rock's mesh and the other its position. Sizes and offsets
 * follow from the variant or piece number, so no state is kept between calls.
 */
#include "content/world/Scenery.h"

#include "content/world/LandKit.h"

namespace dashvale::world {

using korvel::MeshKit;
using korvel::Vector3;

namespace {

constexpr float kDepth = 200.0f;  ///< how far every landmark reaches below its base

// Variant 0 is 210 high and 60 in radius, variant 2 is 280 and 80. The body starts at -kDepth and
// is lengthened by kDepth, which keeps its tip at `height`. The cap shares its seven sides and yaw
// so the facets line up, and is the wider there: 20.4 against about 10.4 for variant 0.
void Mountains(LandKit& kit, const LandColors& c, int variant, bool snowy) {
    const float height = 210.0f + 35.0f * static_cast<float>(variant);
    const float radius = 60.0f + 10.0f * static_cast<float>(variant);
    kit.Add(MeshKit::Cone(radius, height + kDepth, 7, {snowy ? c.rock : c.groundEdge}), Vector3(0.0f, -kDepth, 0.0f),
            {0.0f, 17.0f * variant, 0.0f});
    // The top third in the peak colour: snow on a green mountain, ice on a snowy one.
    kit.Add(MeshKit::Cone(radius * 0.34f, height * 0.34f, 7, {c.peak}), Vector3(0.0f, height * 0.66f, 0.0f),
            {0.0f, 17.0f * variant, 0.0f});
    // A lower shoulder off to one side; for variant 0 its tip is at 410 * 0.75 - 200 = 107.5,
    // about half the main height.
    kit.Add(
        MeshKit::Cone(radius * 0.7f, (height + kDepth) * 0.75f, 6, {LandKit::Shade(snowy ? c.rock : c.foliage, 0.92f)}),
        Vector3(radius * 0.9f, -kDepth, radius * 0.3f), {0.0f, 40.0f, 0.0f});
}

void Mesa(LandKit& kit, const LandColors& c, int variant) {
    const float width = 70.0f + 15.0f * static_cast<float>(variant);
    const float height = 170.0f + 30.0f * static_cast<float>(variant % 2);
    kit.Add(MeshKit::Cylinder(width * 0.5f, height + kDepth, 7, {c.groundEdge}), Vector3(0.0f, -kDepth, 0.0f),
            {0.0f, 11.0f * variant, 0.0f});
    // The bands are 1% wider than the body, just enough to stand out from its faces, and need the
    // same side count and yaw to follow them. They sit at 0.3, 0.52 and 0.74 of the height.
    for (int band = 0; band < 3; ++band) {
        kit.Add(MeshKit::Cylinder(width * 0.505f, 6.0f, 7, {band % 2 ? c.rock : c.under}),
                Vector3(0.0f, height * (0.3f + 0.22f * static_cast<float>(band)), 0.0f), {0.0f, 11.0f * variant, 0.0f});
    }
    kit.Add(MeshKit::Cylinder(width * 0.47f, 2.0f, 7, {c.ground}), Vector3(0.0f, height, 0.0f),
            {0.0f, 11.0f * variant, 0.0f});
}

void Sweets(LandKit& kit, const LandColors& c, int variant) {
    const float height = 180.0f + 25.0f * static_cast<float>(variant);
    kit.Add(MeshKit::Cylinder(8.0f, height + kDepth, 8, {c.trunk}), Vector3(0.0f, -kDepth, 0.0f));
    kit.Add(MeshKit::Sphere(40.0f, 10, 6, {variant % 2 ? c.foliage : c.flower}), Vector3(0.0f, height, 0.0f), {},
            Vector3(1.0f, 0.9f, 1.0f));
    // The smaller ball's centre is about 36.4 from the stem's axis, so its radius of 30 brings it
    // within the stem's 8 and it looks attached.
    kit.Add(MeshKit::Sphere(30.0f, 9, 5, {c.foliageLight}), Vector3(35.0f, height * 0.6f, 10.0f));
}

// Five flattened puffs, shrinking from radius 45 to 17 as they rise from 20 to 200. The sideways
// shift comes from a hash of variant and index, so a variant looks the same each time it is made.
void CloudTower(LandKit& kit, const LandColors& c, int variant) {
    for (int i = 0; i < 5; ++i) {
        const float r = 45.0f - 7.0f * static_cast<float>(i);
        kit.Add(MeshKit::Sphere(r, 9, 5, {i % 2 ? c.peak : c.groundEdge}),
                Vector3(LandKit::Hash(variant, i) * 30.0f - 15.0f, 20.0f + 45.0f * static_cast<float>(i), 0.0f), {},
                Vector3(1.3f, 0.8f, 1.0f));
    }
    kit.Crystal(Vector3(0.0f, 235.0f, 0.0f), 9.0f, c.flower);
}

}  // namespace

// `variant` is not clamped here; the callers count from 0 up to VARIANTS.
korvel::MeshPtr Scenery::Landmark(const LandTheme& theme, int variant) {
    LandKit kit;
    switch (theme.landscape) {
        case Landscape::Valley: Mountains(kit, theme.colors, variant, false); break;
        case Landscape::Canyon: Mesa(kit, theme.colors, variant); break;
        case Landscape::Snow: Mountains(kit, theme.colors, variant, true); break;
        case Landscape::Candy: Sweets(kit, theme.colors, variant); break;
        case Landscape::Cloud: CloudTower(kit, theme.colors, variant); break;
    }
    return kit.Build("Landmark");
}

// A flat slab with a cone turned upside down beneath it; both start at y = 0, so the rock's origin
// lies where they meet.
korvel::MeshPtr Scenery::DebrisRock(const LandTheme& theme, int piece) {
    LandKit kit;
    const float size = 6.0f + 3.0f * LandKit::Hash(piece, 5);
    kit.Add(MeshKit::Cylinder(size, size * 0.5f, 6, {theme.colors.ground}), Vector3(0.0f), {0.0f, 25.0f * piece, 0.0f});
    kit.Add(MeshKit::Cone(size * 0.9f, size * 1.6f, 6, {theme.colors.under}), Vector3(0.0f), {180.0f, 0.0f, 0.0f});
    return kit.Build("FloatingRock");
}

// Pieces 0 to 5 float at heights 60, 90 and so on up to 210, with even pieces on the +x side.
Vector3 Scenery::DebrisPlace(int piece) {
    // A loose ring around the landmark, at different heights, sides alternating.
    const float side = piece % 2 == 0 ? 1.0f : -1.0f;
    return Vector3(side * (55.0f + 12.0f * LandKit::Hash(piece, 1)), 60.0f + 30.0f * static_cast<float>(piece),
                   (LandKit::Hash(piece, 2) - 0.5f) * 80.0f);
}

}  // namespace dashvale::world
