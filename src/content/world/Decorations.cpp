/*
 * Builds one floating island mesh for a land theme and a variant number. Island lays the ground
 * first, passes the same LandKit to the function for the theme's landscape, which scatters its
 * props on top, and finally asks the kit for a single mesh. Counts, places and sizes are worked
 * out from the variant, partly through LandKit::Hash, so the same theme and variant give the same
 * island again.
 */
#include "content/world/Decorations.h"

#include "content/world/LandKit.h"

namespace dashvale::world {

using korvel::MeshKit;
using korvel::Vector3;

namespace {

/// The island itself: a faceted top of grass, sand or snow, a rim of its cliff colour, rock hanging below.
void Ground(LandKit& kit, const LandColors& c, int variant) {
    const float radius = Decorations::ISLAND_SIZE * 0.5f;
    // Turns the eight-sided top a little further for each variant, 39 degrees for variant 3, so
    // neighbouring islands do not show the same outline.
    const float turn = 13.0f * static_cast<float>(variant);
    // Starting at -1.2 with height 1.2 puts the surface at y 0, the level Spot returns. The edge
    // below spans -3.4 to -1.2, so the layers meet without a gap.
    kit.Add(MeshKit::Cylinder(radius, 1.2f, 8, {c.ground}), Vector3(0.0f, -1.2f, 0.0f), {0.0f, turn, 0.0f});
    kit.Add(MeshKit::Cylinder(radius * 0.97f, 2.2f, 8, {c.groundEdge}), Vector3(0.0f, -3.4f, 0.0f), {0.0f, turn, 0.0f});
    // The half turn about x makes the cone hang point down: its tip is at -14.4 for even variants
    // and -17.4 for odd ones.
    kit.Add(MeshKit::Cone(radius * 0.9f, 11.0f + 3.0f * static_cast<float>(variant % 2), 7, {c.under}),
            Vector3(0.0f, -3.4f, 0.0f), {180.0f, turn + 20.0f, 0.0f});
    kit.Add(MeshKit::Cone(radius * 0.45f, 6.0f, 6, {LandKit::Shade(c.under, 0.85f)}),
            Vector3(radius * 0.35f, -8.0f, -radius * 0.2f), {180.0f, 0.0f, 0.0f});
}

/// Where the i-th thing on an island stands: scattered over the top, kept off the rim.
Vector3 Spot(int variant, int i) {
    // Each coordinate stays within 9.36 of the centre; a hash of 0.75 gives (1.5 - 1) * 9.36 =
    // 4.68. Callers add a number to the variant to get a different set of places for the same i,
    // so flowers do not simply repeat the trees' spots.
    const float r = Decorations::ISLAND_SIZE * 0.36f;
    return Vector3((LandKit::Hash(variant, i * 2) * 2.0f - 1.0f) * r, 0.0f,
                   (LandKit::Hash(variant + 11, i * 2 + 1) * 2.0f - 1.0f) * r);
}

void Valley(LandKit& kit, const LandColors& c, int variant) {
    // Variants 0 to 3 give 3, 4, 5 and 3 trees.
    const int trees = 3 + variant % 3;
    for (int i = 0; i < trees; ++i) {
        // Scales run from 0.9 to just under 1.4. Starting at 40 keeps these hash inputs apart from
        // the small indices Spot uses.
        const float scale = 0.9f + 0.5f * LandKit::Hash(variant, 40 + i);
        const korvel::Color leaves = i % 2 ? c.foliage : c.foliageLight;
        // Variant 3 has three trees, so the first and last become pines and the middle one stays
        // leafy.
        if (variant == 3 && i % 2 == 0) {
            kit.Pine(Spot(variant, i), scale, c.foliage, c.trunk, c.foliageLight);
        } else {
            kit.Tree(Spot(variant, i), scale, leaves, c.trunk);
        }
    }
    for (int i = 0; i < 5; ++i) {
        kit.Add(MeshKit::Sphere(0.35f, 5, 3, {c.flower}), Spot(variant + 5, i) + Vector3(0.0f, 0.3f, 0.0f));
    }
    kit.Rock(Spot(variant + 9, 0), 0.9f, c.rock, variant);
}

void Canyon(LandKit& kit, const LandColors& c, int variant) {
    const int cacti = 2 + variant % 2;
    for (int i = 0; i < cacti; ++i) kit.Cactus(Spot(variant, i), 0.8f + 0.3f * LandKit::Hash(variant, i), c.foliage, i);
    // A small butte of striped rock.
    const Vector3 at = Spot(variant + 3, 7);
    // Each layer is 2.2 high and centred at 1.1, 3.3 and 5.5, so it rests on the one below, while
    // the width shrinks from 5.0 to 4.1 to 3.2.
    for (int layer = 0; layer < 3; ++layer) {
        const float width = 5.0f - static_cast<float>(layer) * 0.9f;
        kit.Add(MeshKit::Box(Vector3(width, 2.2f, width * 0.8f), {layer % 2 ? c.rock : c.groundEdge}),
                at + Vector3(0.0f, 1.1f + 2.2f * static_cast<float>(layer), 0.0f), {0.0f, 20.0f * variant, 0.0f});
    }
    for (int i = 0; i < 3; ++i) kit.Rock(Spot(variant + 7, i), 0.6f, c.rock, i);
}

void Snow(LandKit& kit, const LandColors& c, int variant) {
    const int pines = 3 + variant % 3;
    for (int i = 0; i < pines; ++i) {
        kit.Pine(Spot(variant, i), 0.9f + 0.5f * LandKit::Hash(variant, 20 + i), c.foliage, c.trunk, c.peak);
    }
    if (variant % 2 == 0) kit.Crystal(Spot(variant + 4, 9), 1.2f, c.flower);
    if (variant == 1) {
        // A snowman watching the race.
        const Vector3 at = Spot(variant + 6, 3);
        // The body spans -0.2 to 2.8 and the head 2.2 to 4.2, so the snowman is sunk slightly into
        // the ground and the balls overlap.
        kit.Add(MeshKit::Sphere(1.5f, 8, 5, {c.peak}), at + Vector3(0.0f, 1.3f, 0.0f));
        kit.Add(MeshKit::Sphere(1.0f, 8, 5, {c.peak}), at + Vector3(0.0f, 3.2f, 0.0f));
        kit.Add(MeshKit::Cone(0.2f, 0.9f, 5, {korvel::Color::FromHex(0xFF8A3D)}), at + Vector3(0.0f, 3.3f, -0.9f),
                {-90.0f, 0.0f, 0.0f});
    }
    kit.Rock(Spot(variant + 8, 1), 0.8f, c.rock, variant);
}

void Candy(LandKit& kit, const LandColors& c, int variant) {
    const korvel::Color candies[3] = {c.foliage, c.foliageLight, c.flower};
    for (int i = 0; i < 3 + variant % 2; ++i) {
        // The modulo wraps the three colours, so the fourth lollipop on odd variants repeats the
        // first; the sweets below start one colour later.
        kit.Lollipop(Spot(variant, i), 0.9f + 0.4f * LandKit::Hash(variant, i), candies[i % 3], c.trunk);
    }
    for (int i = 0; i < 4; ++i) {
        kit.Add(MeshKit::Sphere(0.9f, 7, 4, {candies[(i + 1) % 3]}), Spot(variant + 3, i) + Vector3(0.0f, 0.8f, 0.0f));
    }
}

void Cloud(LandKit& kit, const LandColors& c, int variant) {
    // A garden on a cloud: round trees in leaf and in blossom, flower beds, one golden crystal as its ornament,
    // and cloud puffs spilling over the lawn.
    const int trees = 2 + variant % 2;
    for (int i = 0; i < trees; ++i) {
        kit.Tree(Spot(variant, i), 0.8f + 0.4f * LandKit::Hash(variant, 30 + i), i % 2 ? c.foliageLight : c.foliage,
                 c.trunk);
    }
    for (int i = 0; i < 5; ++i) {
        kit.Add(MeshKit::Sphere(0.4f, 5, 3, {i % 2 ? c.flower : c.foliageLight}),
                Spot(variant + 5, i) + Vector3(0.0f, 0.3f, 0.0f));
    }
    kit.Crystal(Spot(variant + 7, 3), 0.8f + 0.4f * LandKit::Hash(variant, 3), c.flower);
    for (int i = 0; i < 4; ++i) {
        // The stretch makes flattened puffs: 2.2 * 0.7 = 1.54 high above a centre at 0.6, so each
        // rises to 2.14 and dips below the lawn.
        kit.Add(MeshKit::Sphere(2.2f, 8, 4, {c.peak}), Spot(variant + 2, i) + Vector3(0.0f, 0.6f, 0.0f), {},
                Vector3(1.4f, 0.7f, 1.0f));
    }
}

}  // namespace

korvel::MeshPtr Decorations::Island(const LandTheme& theme, int variant) {
    LandKit kit;
    Ground(kit, theme.colors, variant);
    // There is no default case, so a landscape without its own case would get the bare ground.
    switch (theme.landscape) {
        case Landscape::Valley: Valley(kit, theme.colors, variant); break;
        case Landscape::Canyon: Canyon(kit, theme.colors, variant); break;
        case Landscape::Snow: Snow(kit, theme.colors, variant); break;
        case Landscape::Candy: Candy(kit, theme.colors, variant); break;
        case Landscape::Cloud: Cloud(kit, theme.colors, variant); break;
    }
    return kit.Build("Island");
}

}  // namespace dashvale::world
