/*
 * Paints the menu's own sprites in code and packs them into one sheet. The first call to Shared
 * runs the constructor, which adds card faces, toggles and icons, lets PaintOptionIcons add the
 * rest, and then applies the sheet. Icons are lists of layers, made by helpers such as Filled,
 * Flat and White and painted in order, so later layers cover earlier ones. Get looks a finished
 * sprite up by name, and FillSettingsSprites passes the two toggle faces to the ResourceManager.
 */
#include "content/screens/MenuSprites.h"

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/ResourceManager.h"
#include "korvel/core/Log.h"
#include "korvel/render/Color.h"
#include "korvel/ui/SpritePainter.h"
#include "korvel/ui/UiSprites.h"

namespace dashvale::screens {
namespace {

using korvel::Color;
using korvel::Color32;
using P = korvel::SpritePainter;
using V = korvel::Vector2;

// The sheet takes 18 sprites of 128 pixels. 768 / 128 = 6, so 36 would fit at the very most, less
// with spacing between them.
constexpr int kAtlasSize = 768;
constexpr int kIconSize = 128;
constexpr float kLine = 0.09f;
constexpr Color kInk = Color::FromHex(0x27324A);

/// The toolkit's white raised panel, coloured from `top` to `bottom`: the upgrade cards' faces.
std::vector<Color32> CardPanel(Color top, Color bottom) {
    std::vector<Color32> pixels = P::Panel(128, 44.0f, true, 4.0f);
    for (int y = 0; y < 128; ++y) {
        // Row 0 is the bottom of the picture: y = 0 gives the bottom colour and y = 127 exactly
        // the top one.
        const Color tint = Color::Lerp(bottom, top, static_cast<float>(y) / 127.0f);
        for (int x = 0; x < 128; ++x) {
            // Multiplying keeps the panel's own shading, since a channel of 200 under a tint of
            // 0.5 becomes 100. Alpha is left as it was, so the rounded corners stay smooth.
            Color32& p = pixels[static_cast<std::size_t>(y * 128 + x)];
            p.r = static_cast<std::uint8_t>(std::lround(p.r * tint.r));
            p.g = static_cast<std::uint8_t>(std::lround(p.g * tint.g));
            p.b = static_cast<std::uint8_t>(std::lround(p.b * tint.b));
        }
    }
    return pixels;
}

/// The toolkit's coin in greys, for a price the player cannot pay yet.
std::vector<Color32> GreyCoin() {
    const korvel::SpritePtr coin = korvel::UiSprites::Builtin().Get("coin");
    std::vector<Color32> pixels(static_cast<std::size_t>(kIconSize * kIconSize));
    // Without the toolkit's coin the result still has 128 x 128 pixels, the size the sheet is told
    // to expect.
    if (!coin) return pixels;
    const auto& atlas = coin->texture->pixels();
    const int atlasWidth = coin->texture->width();
    // The coin is one region of a shared atlas, so reading starts at its lower left corner and
    // steps by the atlas width. A full 128 x 128 square is copied, which relies on the coin being
    // that large.
    const int left = static_cast<int>(coin->pixels.x);
    const int bottom = static_cast<int>(coin->pixels.y);
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const Color32 from = atlas[static_cast<std::size_t>((bottom + y) * atlasWidth + left + x)];
            // The weights add up to 1, so white stays 255 and the result fits a byte. A gold of
            // 255, 200, 50 gives 51 + 120 + 10 = 181.
            const auto grey = static_cast<std::uint8_t>(std::lround(0.2 * from.r + 0.6 * from.g + 0.2 * from.b));
            pixels[static_cast<std::size_t>(y * kIconSize + x)] = Color32{grey, grey, grey, from.a};
        }
    }
    return pixels;
}

P::Layer Filled(P::Shape shape, Color top, Color bottom, Color line, bool gloss = false) {
    return {std::move(shape), top, bottom, line, kLine, gloss};
}

// A layer without an outline, for details drawn on top of a shape that already has one.
P::Layer Flat(P::Shape shape, Color top, Color bottom) { return {std::move(shape), top, bottom, Color::clear(), 0.0f, false}; }

std::vector<Color32> SpeedIcon() {
    const auto bolt = P::Rounded(P::Polygon({V(0.02f, 0.95f), V(-0.62f, -0.1f), V(-0.1f, -0.1f), V(-0.3f, -0.95f),
                                             V(0.62f, 0.2f), V(0.1f, 0.2f), V(0.42f, 0.95f)}),
                                 0.04f);
    return P::Paint(kIconSize, {Filled(bolt, Color::FromHex(0xFFF27A), Color::FromHex(0xFF9A1F), Color::FromHex(0x8A3A00), true)});
}

std::vector<Color32> CoinBonusIcon() {
    const Color goldTop = Color::FromHex(0xFFE36E), goldBottom = Color::FromHex(0xF5A511), goldLine = Color::FromHex(0x9A4F00);
    std::vector<P::Layer> layers;
    // A stack of three coins seen from the side, the top one face up, and a green plus.
    for (float y : {-0.62f, -0.3f, 0.02f}) {
        layers.push_back(Filled(P::Box(V(-0.18f, y), V(0.6f, 0.2f), 0.18f), goldTop, goldBottom, goldLine));
    }
    layers.push_back(Filled(P::Circle(V(-0.18f, 0.4f), 0.46f), goldTop, goldBottom, goldLine, true));
    layers.push_back(Flat(P::Circle(V(-0.18f, 0.4f), 0.28f), Color::FromHex(0xF0A010), Color::FromHex(0xFFD54A)));
    const auto plus = P::Union(P::Box(V(0.6f, 0.55f), V(0.3f, 0.1f), 0.05f), P::Box(V(0.6f, 0.55f), V(0.1f, 0.3f), 0.05f));
    layers.push_back(Filled(plus, Color::FromHex(0x9BFF7A), Color::FromHex(0x2FBF3A), Color::FromHex(0x0D4A12)));
    return P::Paint(kIconSize, layers);
}

std::vector<Color32> StartBoostIcon() {
    const auto body = P::Union(P::Capsule(V(-0.28f, -0.28f), V(0.3f, 0.3f), 0.3f),
                               P::Rounded(P::Polygon({V(0.3f, 0.3f), V(0.78f, 0.78f), V(0.55f, 0.1f), V(0.1f, 0.55f)}), 0.02f));
    // The rocket points to the upper right. The second fin is the first with x and y swapped,
    // which mirrors it across that diagonal; keep the pair in step when changing either.
    const auto fins = P::Union(P::Polygon({V(-0.3f, -0.05f), V(-0.72f, -0.1f), V(-0.45f, 0.25f)}),
                               P::Polygon({V(-0.05f, -0.3f), V(-0.1f, -0.72f), V(0.25f, -0.45f)}));
    const auto flame = P::Polygon({V(-0.42f, -0.2f), V(-0.9f, -0.9f), V(-0.2f, -0.42f)});
    // The flame and fins come first so that the body hides their inner ends.
    return P::Paint(kIconSize, {Filled(flame, Color::FromHex(0xFFE36E), Color::FromHex(0xFF5A1F), Color::FromHex(0x8A2A00)),
                                Filled(fins, Color::FromHex(0xFF7F8F), Color::FromHex(0xD3164A), Color::FromHex(0x5E0A22)),
                                Filled(body, Color::FromHex(0xFFFFFF), Color::FromHex(0xC9D6E8), kInk, true),
                                Flat(P::Circle(V(0.12f, 0.12f), 0.14f), Color::FromHex(0x9FE4FF), Color::FromHex(0x2F8CFF))});
}

std::vector<Color32> VideoIcon() {
    const auto screen = P::Box(V(0.0f, -0.05f), V(0.88f, 0.62f), 0.22f);
    const auto play = P::Rounded(P::Polygon({V(-0.22f, 0.3f), V(0.36f, -0.05f), V(-0.22f, -0.4f)}), 0.06f);
    return P::Paint(kIconSize, {Filled(screen, Color::FromHex(0xFF8FA8), Color::FromHex(0xE0305F), Color::FromHex(0x5E0A22), true),
                                Flat(play, Color::FromHex(0xFFFFFF), Color::FromHex(0xFFE6EE))});
}

P::Layer White(P::Shape shape) { return {std::move(shape), Color::FromHex(0xFFFFFF), Color::FromHex(0xD9E2EF), kInk, kLine, false}; }

P::Shape StarShape(V centre, float outer, float inner) {
    std::vector<V> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * korvel::math::Pi / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        points.push_back(centre + V(std::sin(angle) * r, std::cos(angle) * r));
    }
    return P::Rounded(P::Polygon(points), 0.06f);
}

/// An arc of a ring about `centre`, from -`half` to +`half` radians around the +x axis.
P::Shape Arc(V centre, float radius, float width, float half) {
    const auto ring = P::Subtract(P::Circle(centre, radius + width * 0.5f), P::Circle(centre, radius - width * 0.5f));
    // The wedge has straight outer edges, so it must reach well past the ring or it would cut the
    // curve. For radius 0.68, width 0.14 and half 0.9 its corners lie 1.23 out and its edges come
    // no nearer than about 1.11, beyond the ring's outer 0.75. A much larger half angle would
    // bring those edges into the ring.
    const float reach = radius + width;
    const auto wedge = P::Polygon({centre, centre + V(std::cos(half), std::sin(half)) * reach * 1.5f,
                                   centre + V(reach * 1.5f, 0.0f), centre + V(std::cos(-half), std::sin(-half)) * reach * 1.5f});
    return P::Rounded(P::Intersect(ring, wedge), 0.02f);
}

/// The options and rate-us screens' icons: sound, vibration, shield, bug, person and the three stars.
void PaintOptionIcons(korvel::SpriteSheet& sheet) {
    auto icon = [&](const std::string& name, const std::vector<P::Layer>& layers) {
        sheet.Add(name, kIconSize, P::Paint(kIconSize, layers), 0.0f);
    };
    const auto speaker = P::Union(P::Box(V(-0.62f, 0.0f), V(0.2f, 0.24f), 0.06f),
                                  P::Rounded(P::Polygon({V(-0.5f, 0.22f), V(-0.02f, 0.62f), V(-0.02f, -0.62f), V(-0.5f, -0.22f)}), 0.05f));
    icon("sound", {White(P::Union(speaker, P::Union(Arc(V(-0.1f, 0.0f), 0.38f, 0.14f, 0.85f), Arc(V(-0.1f, 0.0f), 0.68f, 0.14f, 0.9f))))});

    const auto phone = P::Box(V(0.0f), V(0.36f, 0.66f), 0.12f);
    // Three strokes joined end to end make a zigzag beside the phone. The side value of -1 or 1
    // sets which way it bulges, so the two calls mirror each other.
    const auto shake = [](float x, float side) {
        return P::Union(P::Capsule(V(x, 0.42f), V(x + side * 0.12f, 0.14f), 0.07f),
                        P::Union(P::Capsule(V(x + side * 0.12f, 0.14f), V(x, -0.14f), 0.07f),
                                 P::Capsule(V(x, -0.14f), V(x + side * 0.12f, -0.42f), 0.07f)));
    };
    icon("vibration", {White(P::Union(phone, P::Union(shake(-0.62f, -1.0f), shake(0.62f, 1.0f)))),
                       Flat(P::Box(V(0.0f, 0.05f), V(0.24f, 0.46f), 0.05f), Color::FromHex(0x8FD8FF), Color::FromHex(0x3E8FE0)),
                       Flat(P::Circle(V(0.0f, -0.54f), 0.06f), kInk, kInk)});

    const auto shield = P::Rounded(P::Polygon({V(0.0f, 0.82f), V(0.68f, 0.56f), V(0.6f, -0.1f), V(0.0f, -0.82f),
                                               V(-0.6f, -0.1f), V(-0.68f, 0.56f)}), 0.08f);
    icon("shield", {{shield, Color::FromHex(0x9BE0FF), Color::FromHex(0x3A86E8), kInk, kLine, true},
                    Flat(P::Union(P::Capsule(V(-0.3f, 0.02f), V(-0.06f, -0.22f), 0.09f),
                                  P::Capsule(V(-0.06f, -0.22f), V(0.34f, 0.3f), 0.09f)), Color::white(), Color::white())});

    const auto bugBody = P::Union(P::Circle(V(0.0f, -0.12f), 0.46f), P::Circle(V(0.0f, 0.42f), 0.24f));
    // The upper left leg starts the union, and the loops add the other two on the left and three
    // on the right. The upper pair slopes up, from 0.05 to 0.22, and the others down by 0.14.
    auto legs = P::Capsule(V(-0.4f, 0.05f), V(-0.78f, 0.22f), 0.06f);
    for (const float y : {-0.2f, -0.45f}) {
        legs = P::Union(legs, P::Capsule(V(-0.4f, y), V(-0.8f, y - 0.14f), 0.06f));
    }
    for (const float y : {0.05f, -0.2f, -0.45f}) {
        legs = P::Union(legs, P::Capsule(V(0.4f, y), V(0.8f, y + (y > 0.0f ? 0.17f : -0.14f)), 0.06f));
    }
    icon("bug", {{P::Union(bugBody, legs), Color::FromHex(0xFF8A7A), Color::FromHex(0xD8343F), kInk, kLine, true},
                 Flat(P::Box(V(0.0f, -0.12f), V(0.03f, 0.4f), 0.02f), kInk, kInk)});

    icon("person", {White(P::Union(P::Circle(V(0.0f, 0.38f), 0.36f), P::Box(V(0.0f, -0.58f), V(0.66f, 0.38f), 0.34f)))});

    // The empty and full stars share the same shape and line width, so swapping one for the other
    // changes the colours without moving the outline.
    icon("star_empty", {{StarShape(V(0.0f, 0.02f), 0.9f, 0.4f), Color::FromHex(0xDCE3EE), Color::FromHex(0xA9B4C6),
                         Color::FromHex(0x5B6680), kLine, false}});
    icon("star_full", {{StarShape(V(0.0f, 0.02f), 0.9f, 0.4f), Color::FromHex(0xFFE36E), Color::FromHex(0xF5A511),
                        Color::FromHex(0x9A4F00), kLine, true}});
    // Slightly larger than the other two stars, 0.94 against 0.9, with a small pale star on top as
    // a highlight.
    icon("star_pressed", {{StarShape(V(0.0f, 0.02f), 0.94f, 0.42f), Color::FromHex(0xFFF4A8), Color::FromHex(0xFF8A1F),
                           Color::FromHex(0x9A3A00), kLine, true},
                          Flat(StarShape(V(0.0f, 0.1f), 0.32f, 0.15f), Color::FromHex(0xFFFFFF), Color::FromHex(0xFFF0B0))});
}

}  // namespace

const MenuSprites& MenuSprites::Shared() {
    // Built once, on the first call, and kept until the program ends. The painting cost falls on
    // that call.
    static const MenuSprites sprites;
    return sprites;
}

MenuSprites::MenuSprites() : sheet_("Menu-Sprites", kAtlasSize) {
    sheet_.Add("upgrade_active", 128, CardPanel(Color::FromHex(0x63C3FF), Color::FromHex(0x2B63E0)), 52.0f);
    sheet_.Add("upgrade_inactive", 128, CardPanel(Color::FromHex(0xB8C1D1), Color::FromHex(0x76809A)), 52.0f);
    sheet_.Add("upgrade_ad", 128, CardPanel(Color::FromHex(0xE08BFF), Color::FromHex(0x8B3BE8)), 52.0f);
    sheet_.Add("coin_grey", kIconSize, GreyCoin(), 0.0f);
    sheet_.Add("speed", kIconSize, SpeedIcon(), 0.0f);
    sheet_.Add("coin_bonus", kIconSize, CoinBonusIcon(), 0.0f);
    sheet_.Add("start_boost", kIconSize, StartBoostIcon(), 0.0f);
    sheet_.Add("video", kIconSize, VideoIcon(), 0.0f);
    sheet_.Add("toggle_on", 128, CardPanel(Color::FromHex(0x7BF08F), Color::FromHex(0x2FAE52)), 52.0f);
    sheet_.Add("toggle_off", 128, CardPanel(Color::FromHex(0xC9D1DC), Color::FromHex(0x8E98A8)), 52.0f);
    PaintOptionIcons(sheet_);
    // Comes after the last Add, including those in PaintOptionIcons, so a new sprite has to be
    // added above this line.
    sheet_.Apply();
}

// An unknown name gives a null sprite and a warning in the log rather than a failure, so callers
// have to cope with null.
korvel::SpritePtr MenuSprites::Get(std::string_view name) const {
    korvel::SpritePtr sprite = sheet_.Find(name);
    if (!sprite) korvel::Log::Warning("No menu sprite named '", name, "'");
    return sprite;
}

void FillSettingsSprites(ResourceManager& resources) {
    const MenuSprites& sprites = MenuSprites::Shared();
    // The names must match those added in the constructor; a typing error would show up just as
    // Get's warning and an empty field.
    resources.sprites.settingsButtonEnabled = sprites.Get("toggle_on");
    resources.sprites.settingsButtonDisabled = sprites.Get("toggle_off");
}

}  // namespace dashvale::screens
