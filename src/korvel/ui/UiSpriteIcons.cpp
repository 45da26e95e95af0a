/*
 * Describes the icons as lists of layers and paints each into the atlas through Put. Shapes are
 * placed around a centre at zero with y pointing up, and the layers of an icon are listed from
 * back to front, so their order matters. Gold, White and Flat supply the looks that several icons
 * share; a layer with its own palette is written out in full. PaintIcons only adds pixels, so it
 * belongs before the step that applies the sheet.
 */
#include <cmath>

#include "korvel/ui/SpritePainter.h"
#include "korvel/ui/UiSprites.h"

// The icon set. Every icon is a few layered shapes with the common outline, gradient, gloss and shadow, so the
// set reads as one family.
namespace korvel {
namespace {

using P = SpritePainter;
using V = Vector2;

constexpr Color kGoldTop = Color::FromHex(0xFFE36E);
constexpr Color kGoldBottom = Color::FromHex(0xF5A511);
constexpr Color kGoldLine = Color::FromHex(0x9A4F00);
constexpr Color kWhiteTop = Color::FromHex(0xFFFFFF);
constexpr Color kWhiteBottom = Color::FromHex(0xD9E2EF);
constexpr Color kInk = Color::FromHex(0x27324A);
// Outline width in the shapes' own units. The outlined layers share it, except the coin's inner
// star, which takes 0.05.
constexpr float kLine = 0.09f;

// Ten corners 36 degrees apart, switching between the outer and inner radius. Sine for x and
// cosine for y put corner 0 straight up: with centre (0, 0.02) and outer 0.9 it lies at (0, 0.92).
// Corner 5 is an inner one, so the star has a notch at the bottom.
P::Shape Star(V centre, float outer, float inner) {
    std::vector<V> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * math::Pi / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        points.push_back(centre + V(std::sin(angle) * r, std::cos(angle) * r));
    }
    return P::Polygon(points);
}

// The gloss can be turned off for a part that should stay matt, as the chest's band does.
P::Layer Gold(P::Shape shape, bool gloss = true) { return {std::move(shape), kGoldTop, kGoldBottom, kGoldLine, kLine, gloss}; }
P::Layer White(P::Shape shape) { return {std::move(shape), kWhiteTop, kWhiteBottom, kInk, kLine, false}; }
// A clear line colour and zero width leave the layer without an outline, which suits details lying
// inside an outlined shape.
P::Layer Flat(P::Shape shape, Color top, Color bottom) { return {std::move(shape), top, bottom, Color::clear(), 0.0f, false}; }

}  // namespace

void UiSprites::PaintIcons() {
    // The zero border means that icons have no margins for slicing, unlike the panels.
    auto icon = [&](const std::string& name, const std::vector<P::Layer>& layers) {
        Put(name, kIconSize, P::Paint(kIconSize, layers), 0.0f);
    };

    // The rim goes from light at the top to dark at the bottom and the inner disc the other way
    // round, which makes the disc look sunken. Radii 0.92 and 0.64 leave a rim 0.28 wide.
    icon("coin", {Gold(P::Circle(V(0.0f), 0.92f)),
                  Flat(P::Circle(V(0.0f), 0.64f), Color::FromHex(0xF0A010), Color::FromHex(0xFFD54A)),
                  {Star(V(0.0f, 0.02f), 0.46f, 0.2f), Color::FromHex(0xFFF6C0), Color::FromHex(0xFFD03A), kGoldLine, 0.05f, false}});

    // Corners in order round the stone: a flat top, the widest point at y 0.12 and the tip at
    // -0.92. The two lighter facets end at 0.14 and start at 0.1, so a strip of the body colour
    // 0.04 high shows between them.
    const std::vector<V> gem{V(-0.55f, 0.62f), V(0.55f, 0.62f), V(0.95f, 0.12f), V(0.0f, -0.92f), V(-0.95f, 0.12f)};
    icon("gem", {{P::Polygon(gem), Color::FromHex(0x8CF0FF), Color::FromHex(0x1C6DF2), Color::FromHex(0x0B2F85), kLine, false},
                 Flat(P::Polygon({V(-0.5f, 0.55f), V(0.5f, 0.55f), V(0.33f, 0.14f), V(-0.33f, 0.14f)}),
                      Color::FromHex(0xE6FCFF), Color::FromHex(0xB3F1FF)),
                 Flat(P::Polygon({V(-0.33f, 0.1f), V(0.33f, 0.1f), V(0.0f, -0.78f)}), Color::FromHex(0x6FD3FF),
                      Color::FromHex(0x2F8CFF))});

    icon("star", {Gold(P::Rounded(Star(V(0.0f, 0.02f), 0.9f, 0.4f), 0.06f))});

    // Ring, shaft and two teeth are joined into one shape before painting, so a single outline and
    // gradient cover the whole key instead of crossing it at the joints.
    const auto keyShape = P::Union(P::Subtract(P::Circle(V(-0.48f, 0.22f), 0.42f), P::Circle(V(-0.48f, 0.22f), 0.17f)),
                                   P::Union(P::Box(V(0.22f, 0.22f), V(0.62f, 0.13f), 0.06f),
                                            P::Union(P::Box(V(0.55f, -0.02f), V(0.1f, 0.2f), 0.04f),
                                                     P::Box(V(0.78f, -0.0f), V(0.08f, 0.16f), 0.04f))));
    icon("key", {Gold(keyShape)});

    // The band and the lock plate come after the body and the lid, so they cover the seam; the
    // keyhole has to be last to show on the plate.
    icon("chest", {{P::Box(V(0.0f, -0.28f), V(0.9f, 0.52f), 0.12f), Color::FromHex(0xD9863F), Color::FromHex(0x8E4A1C),
                    Color::FromHex(0x4A230C), kLine, false},
                   {P::Box(V(0.0f, 0.42f), V(0.9f, 0.34f), 0.3f), Color::FromHex(0xE9A050), Color::FromHex(0xB0602A),
                    Color::FromHex(0x4A230C), kLine, true},
                   Gold(P::Box(V(0.0f, 0.05f), V(0.9f, 0.09f), 0.03f), false),
                   Gold(P::Box(V(0.0f, 0.02f), V(0.2f, 0.26f), 0.08f)),
                   Flat(P::Circle(V(0.0f, 0.05f), 0.07f), kInk, kInk)});

    // The shackle is a ring 0.22 thick, cut by a box that keeps its upper part. It is painted
    // first, so the gold body hides its lower ends.
    icon("lock", {{P::Intersect(P::Subtract(P::Circle(V(0.0f, 0.25f), 0.55f), P::Circle(V(0.0f, 0.25f), 0.33f)),
                                P::Box(V(0.0f, 0.6f), V(1.0f, 0.5f), 0.0f)),
                   Color::FromHex(0xE8EDF4), Color::FromHex(0x9AA6B8), kInk, kLine, false},
                  Gold(P::Box(V(0.0f, -0.32f), V(0.72f, 0.55f), 0.16f)),
                  Flat(P::Union(P::Circle(V(0.0f, -0.22f), 0.14f), P::Box(V(0.0f, -0.42f), V(0.06f, 0.18f), 0.03f)), kInk, kInk)});

    // Seven corners: two at the base, then from the right a peak, a valley, the middle peak at
    // 0.66, a valley and the left peak. Each x on one side has its negative on the other, so an
    // edit to one side needs the same on the other.
    icon("crown", {Gold(P::Rounded(P::Polygon({V(-0.82f, -0.6f), V(0.82f, -0.6f), V(0.92f, 0.48f), V(0.44f, 0.02f),
                                               V(0.0f, 0.66f), V(-0.44f, 0.02f), V(-0.92f, 0.48f)}),
                                   0.05f)),
                   Flat(P::Box(V(0.0f, -0.48f), V(0.78f, 0.08f), 0.04f), Color::FromHex(0xF08A00), Color::FromHex(0xE07000)),
                   Flat(P::Circle(V(0.0f, -0.15f), 0.14f), Color::FromHex(0xFF6B8A), Color::FromHex(0xD3164A)),
                   Flat(P::Circle(V(-0.5f, -0.2f), 0.09f), Color::FromHex(0x6FE3FF), Color::FromHex(0x1C7DF2)),
                   Flat(P::Circle(V(0.5f, -0.2f), 0.09f), Color::FromHex(0x6FE3FF), Color::FromHex(0x1C7DF2))});

    // One tooth above the centre is repeated eight times around it. The tooth's centre at 0.72 is
    // close enough to the disc's edge at 0.64 for them to join.
    const auto gear = P::Subtract(P::Union(P::Circle(V(0.0f), 0.64f), P::Repeat(P::Box(V(0.0f, 0.72f), V(0.17f, 0.2f), 0.06f), 8)),
                                  P::Circle(V(0.0f), 0.26f));
    icon("settings", {White(gear)});

    // The handle comes before the bag, which covers the lower part of the ring.
    icon("shop", {{P::Subtract(P::Circle(V(0.0f, 0.35f), 0.42f), P::Circle(V(0.0f, 0.35f), 0.26f)), Color::FromHex(0xFFB2C8),
                   Color::FromHex(0xE0557E), Color::FromHex(0x6B0F2E), kLine, false},
                  {P::Box(V(0.0f, -0.25f), V(0.78f, 0.62f), 0.16f), Color::FromHex(0xFF7FA3), Color::FromHex(0xD8285E),
                   Color::FromHex(0x6B0F2E), kLine, true},
                  Flat(Star(V(0.0f, -0.25f), 0.3f, 0.13f), Color::FromHex(0xFFF3C4), Color::FromHex(0xFFD34A))});

    icon("play", {White(P::Rounded(P::Polygon({V(-0.42f, 0.62f), V(0.66f, 0.0f), V(-0.42f, -0.62f)}), 0.14f))});
    icon("back", {White(P::Union(P::Rounded(P::Polygon({V(-0.78f, 0.0f), V(-0.1f, 0.62f), V(-0.1f, -0.62f)}), 0.08f),
                                 P::Box(V(0.25f, 0.0f), V(0.5f, 0.2f), 0.1f)))});
    // Both strokes share the end at (-0.35, 0), so they join in a round corner. The right arrow is
    // the same with each x negated.
    icon("arrow_left", {White(P::Union(P::Capsule(V(0.3f, 0.62f), V(-0.35f, 0.0f), 0.2f),
                                       P::Capsule(V(-0.35f, 0.0f), V(0.3f, -0.62f), 0.2f)))});
    icon("arrow_right", {White(P::Union(P::Capsule(V(-0.3f, 0.62f), V(0.35f, 0.0f), 0.2f),
                                        P::Capsule(V(0.35f, 0.0f), V(-0.3f, -0.62f), 0.2f)))});
    // A short and a long stroke meeting at (-0.15, -0.45).
    icon("check", {{P::Union(P::Capsule(V(-0.6f, 0.0f), V(-0.15f, -0.45f), 0.17f), P::Capsule(V(-0.15f, -0.45f), V(0.62f, 0.5f), 0.17f)),
                    Color::FromHex(0x9BFF7A), Color::FromHex(0x2FBF3A), Color::FromHex(0x0D4A12), kLine, false}});
    icon("close", {White(P::Union(P::Capsule(V(-0.55f, 0.55f), V(0.55f, -0.55f), 0.18f),
                                  P::Capsule(V(-0.55f, -0.55f), V(0.55f, 0.55f), 0.18f)))});

    const Color skinTop = Color::FromHex(0xFFE6CC), skinBottom = Color::FromHex(0xF2A77C), skinLine = Color::FromHex(0x6E3A1E);
    const auto hand = P::Union(P::Capsule(V(-0.12f, 0.05f), V(-0.12f, 0.82f), 0.17f),
                               P::Union(P::Box(V(0.08f, -0.38f), V(0.46f, 0.44f), 0.22f),
                                        P::Capsule(V(-0.42f, -0.22f), V(-0.62f, 0.05f), 0.15f)));
    // The finger's crease uses one colour for top and bottom, so it shows no gradient.
    icon("finger", {{hand, skinTop, skinBottom, skinLine, kLine, true},
                    Flat(P::Box(V(0.2f, -0.05f), V(0.26f, 0.02f), 0.02f), skinBottom, skinBottom)});

    // The wheels follow the body and overlap its lower edge; the window is last.
    icon("vehicle", {White(P::Union(P::Box(V(0.0f, -0.05f), V(0.88f, 0.3f), 0.18f), P::Box(V(-0.1f, 0.35f), V(0.45f, 0.22f), 0.16f))),
                     {P::Circle(V(-0.5f, -0.42f), 0.24f), Color::FromHex(0x4A5570), kInk, kInk, kLine, false},
                     {P::Circle(V(0.5f, -0.42f), 0.24f), Color::FromHex(0x4A5570), kInk, kInk, kLine, false},
                     Flat(P::Box(V(-0.1f, 0.36f), V(0.3f, 0.12f), 0.08f), Color::FromHex(0x9FE4FF), Color::FromHex(0x4FB2F0))});

    icon("rider", {White(P::Union(P::Circle(V(0.0f, 0.38f), 0.4f), P::Box(V(0.0f, -0.6f), V(0.72f, 0.4f), 0.36f))),
                   Flat(P::Box(V(0.0f, 0.36f), V(0.3f, 0.12f), 0.1f), Color::FromHex(0x4FB2F0), Color::FromHex(0x2077D0))});

    // The mouth is a ring between radii 0.44 and 0.58, cut by a box below the centre so that just
    // the lower arc stays.
    icon("emote", {{P::Circle(V(0.0f), 0.9f), Color::FromHex(0xFFE45C), Color::FromHex(0xF7A81B), kGoldLine, kLine, true},
                   Flat(P::Box(V(-0.3f, 0.2f), V(0.1f, 0.18f), 0.1f), kInk, kInk),
                   Flat(P::Box(V(0.3f, 0.2f), V(0.1f, 0.18f), 0.1f), kInk, kInk),
                   Flat(P::Intersect(P::Subtract(P::Circle(V(0.0f, 0.0f), 0.58f), P::Circle(V(0.0f, 0.0f), 0.44f)),
                                     P::Box(V(0.0f, -0.6f), V(1.0f, 0.55f), 0.0f)),
                        kInk, kInk)});
}

}  // namespace korvel
