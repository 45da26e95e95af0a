#include "content/screens/MenuSprites.h"

#include <algorithm>
#include <cmath>

#include "catalogue/ResourceManager.h"
#include "korvel/core/Log.h"
#include "korvel/ui/SpritePainter.h"

namespace dashvale::screens {
namespace {

using korvel::Color;
using P = korvel::SpritePainter;
using V = korvel::Vector2;

constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 512;
constexpr int kIcon = 128;
constexpr Color kInk = Color::FromHex(0x27324A);
constexpr float kLine = 0.09f;

P::Layer White(P::Shape shape) { return {std::move(shape), Color::FromHex(0xFFFFFF), Color::FromHex(0xD9E2EF), kInk, kLine, false}; }
P::Layer Flat(P::Shape shape, Color top, Color bottom) { return {std::move(shape), top, bottom, Color::clear(), 0.0f, false}; }

P::Shape StarShape(V centre, float outer, float inner) {
    std::vector<V> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * korvel::math::Pi / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        points.push_back(centre + V(std::sin(angle) * r, std::cos(angle) * r));
    }
    return P::Rounded(P::Polygon(points), 0.06f);
}

/// The toolkit's raised button, its white face tinted from `top` to `bottom`.
std::vector<korvel::Color32> TintedButton(int size, Color top, Color bottom) {
    std::vector<korvel::Color32> pixels = P::Panel(size, 44.0f, true, 4.0f);
    for (int y = 0; y < size; ++y) {
        const Color tint = Color::Lerp(bottom, top, static_cast<float>(y) / static_cast<float>(size - 1));
        for (int x = 0; x < size; ++x) {
            korvel::Color32& p = pixels[static_cast<std::size_t>(y * size + x)];
            p.r = static_cast<std::uint8_t>(std::lround(p.r * tint.r));
            p.g = static_cast<std::uint8_t>(std::lround(p.g * tint.g));
            p.b = static_cast<std::uint8_t>(std::lround(p.b * tint.b));
        }
    }
    return pixels;
}

/// An arc of a ring about `centre`, from -`half` to +`half` radians around the +x axis.
P::Shape Arc(V centre, float radius, float width, float half) {
    const auto ring = P::Subtract(P::Circle(centre, radius + width * 0.5f), P::Circle(centre, radius - width * 0.5f));
    const float reach = radius + width;
    const auto wedge = P::Polygon({centre, centre + V(std::cos(half), std::sin(half)) * reach * 1.5f,
                                   centre + V(reach * 1.5f, 0.0f), centre + V(std::cos(-half), std::sin(-half)) * reach * 1.5f});
    return P::Rounded(P::Intersect(ring, wedge), 0.02f);
}

}  // namespace

const MenuSprites& MenuSprites::Shared() {
    static const MenuSprites sprites;
    return sprites;
}

MenuSprites::MenuSprites() : texture_(std::make_shared<korvel::Texture2D>(kAtlasWidth, kAtlasHeight, Color::clear())) {
    texture_->name = "Menu-Sprites";
    texture_->mipmaps = false;
    texture_->wrapMode = korvel::Texture2D::WrapMode::Clamp;
    Put("toggle_on", 128, TintedButton(128, Color::FromHex(0x7BF08F), Color::FromHex(0x2FAE52)), 52.0f);
    Put("toggle_off", 128, TintedButton(128, Color::FromHex(0xC9D1DC), Color::FromHex(0x8E98A8)), 52.0f);
    PaintIcons();
    texture_->Apply();
}

void MenuSprites::PaintIcons() {
    auto icon = [&](const std::string& name, const std::vector<P::Layer>& layers) {
        Put(name, kIcon, P::Paint(kIcon, layers), 0.0f);
    };
    const auto speaker = P::Union(P::Box(V(-0.62f, 0.0f), V(0.2f, 0.24f), 0.06f),
                                  P::Rounded(P::Polygon({V(-0.5f, 0.22f), V(-0.02f, 0.62f), V(-0.02f, -0.62f), V(-0.5f, -0.22f)}), 0.05f));
    icon("sound", {White(P::Union(speaker, P::Union(Arc(V(-0.1f, 0.0f), 0.38f, 0.14f, 0.85f), Arc(V(-0.1f, 0.0f), 0.68f, 0.14f, 0.9f))))});

    const auto phone = P::Box(V(0.0f), V(0.36f, 0.66f), 0.12f);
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

    icon("star_empty", {{StarShape(V(0.0f, 0.02f), 0.9f, 0.4f), Color::FromHex(0xDCE3EE), Color::FromHex(0xA9B4C6),
                         Color::FromHex(0x5B6680), kLine, false}});
    icon("star_full", {{StarShape(V(0.0f, 0.02f), 0.9f, 0.4f), Color::FromHex(0xFFE36E), Color::FromHex(0xF5A511),
                        Color::FromHex(0x9A4F00), kLine, true}});
    icon("star_pressed", {{StarShape(V(0.0f, 0.02f), 0.94f, 0.42f), Color::FromHex(0xFFF4A8), Color::FromHex(0xFF8A1F),
                           Color::FromHex(0x9A3A00), kLine, true},
                          Flat(StarShape(V(0.0f, 0.1f), 0.32f, 0.15f), Color::FromHex(0xFFFFFF), Color::FromHex(0xFFF0B0))});
}

void MenuSprites::Put(const std::string& name, int size, const std::vector<korvel::Color32>& pixels, float border) {
    if (cursorX_ + size > kAtlasWidth) {
        cursorX_ = 0;
        cursorY_ += rowHeight_;
        rowHeight_ = 0;
    }
    if (cursorY_ + size > kAtlasHeight) {
        korvel::Log::Error("The menu sprite atlas is full; '", name, "' is left out");
        return;
    }
    auto& target = texture_->mutablePixels();
    for (int y = 0; y < size; ++y) {
        std::copy_n(pixels.begin() + y * size, size, target.begin() + (cursorY_ + y) * kAtlasWidth + cursorX_);
    }
    auto sprite = std::make_shared<korvel::Sprite>();
    sprite->name = name;
    sprite->texture = texture_;
    // Half a pixel in from each side so bilinear sampling never reaches a neighbour.
    sprite->pixels = korvel::UiRect{static_cast<float>(cursorX_) + 0.5f, static_cast<float>(cursorY_) + 0.5f,
                                    static_cast<float>(size) - 1.0f, static_cast<float>(size) - 1.0f};
    sprite->border = korvel::Vector4(border);
    sprites_[name] = sprite;
    cursorX_ += size + 2;
    rowHeight_ = std::max(rowHeight_, size + 2);
}

korvel::SpritePtr MenuSprites::Get(std::string_view name) const {
    const auto found = sprites_.find(std::string(name));
    if (found == sprites_.end()) {
        korvel::Log::Warning("No menu sprite named '", name, "'");
        return nullptr;
    }
    return found->second;
}

void FillSettingsSprites(ResourceManager& resources) {
    const MenuSprites& sprites = MenuSprites::Shared();
    resources.sprites.settingsButtonEnabled = sprites.Get("toggle_on");
    resources.sprites.settingsButtonDisabled = sprites.Get("toggle_off");
}

}  // namespace dashvale::screens
