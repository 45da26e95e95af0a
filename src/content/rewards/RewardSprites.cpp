/*
 * Paints the reward pictures in code and packs them into one atlas texture. Shared builds the set
 * once; the constructor runs the Paint methods, which stack shapes into layers and pass the
 * finished pixels to Put. Put copies them onto shelves, filled left to right, and registers a
 * sprite under its name, which Get looks up later. Within a picture later layers cover earlier
 * ones, so the order of a layer list is part of the drawing.
 */
#include "content/rewards/RewardSprites.h"

#include <algorithm>
#include <cmath>

#include "korvel/core/Log.h"
#include "korvel/ui/SpritePainter.h"

namespace dashvale::content {
namespace {

using korvel::Color;
using P = korvel::SpritePainter;
using V = korvel::Vector2;

constexpr int ATLAS_SIZE = 1024;
constexpr int PICTURE_SIZE = 256;
constexpr float LINE = 0.06f;

constexpr Color INK = Color::FromHex(0x27324A);
constexpr Color GOLD_TOP = Color::FromHex(0xFFE36E);
constexpr Color GOLD_BOTTOM = Color::FromHex(0xF5A511);
constexpr Color GOLD_LINE = Color::FromHex(0x9A4F00);
constexpr Color WOOD_LINE = Color::FromHex(0x4A230C);

// Gold, Flat and Lined fill in the layer settings that repeat: Gold has fixed colours and its own
// outline, Flat has no outline or gloss, and Lined takes its colours but is outlined in INK.
P::Layer Gold(P::Shape shape, bool gloss = true) { return {std::move(shape), GOLD_TOP, GOLD_BOTTOM, GOLD_LINE, LINE, gloss}; }
P::Layer Flat(P::Shape shape, Color top, Color bottom) { return {std::move(shape), top, bottom, Color::clear(), 0.0f, false}; }
P::Layer Lined(P::Shape shape, Color top, Color bottom, bool gloss = false) {
    return {std::move(shape), top, bottom, INK, LINE, gloss};
}

// Walks twice as many corners as points, alternating outer and inner radius. The first corner
// points straight up; five points give ten corners 36 degrees apart.
P::Shape Star(V centre, float outer, float inner, int points) {
    std::vector<V> corners;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = static_cast<float>(i) * korvel::math::Pi / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        corners.push_back(centre + V(std::sin(angle) * r, std::cos(angle) * r));
    }
    return P::Polygon(corners);
}

/// The chest's body: planks under gold corner bands.
std::vector<P::Layer> ChestBody() {
    // Boxes take a centre and half sizes: this one spans -0.8 to 0.04 in height. Both chest
    // pictures start from this same body, so it stays in place when one replaces the other.
    return {{P::Box(V(0.0f, -0.38f), V(0.86f, 0.42f), 0.1f), Color::FromHex(0xD9863F), Color::FromHex(0x8E4A1C), WOOD_LINE,
             LINE, false},
            Flat(P::Box(V(0.0f, -0.38f), V(0.8f, 0.015f), 0.0f), Color::FromHex(0x8E4A1C), Color::FromHex(0x8E4A1C)),
            Gold(P::Box(V(-0.7f, -0.38f), V(0.1f, 0.42f), 0.04f), false),
            Gold(P::Box(V(0.7f, -0.38f), V(0.1f, 0.42f), 0.04f), false)};
}

}  // namespace

// The sprites belong to no engine: one set is built on the first call and serves the whole
// program.
const RewardSprites& RewardSprites::Shared() {
    static const RewardSprites sprites;
    return sprites;
}

RewardSprites::RewardSprites() : texture_(std::make_shared<korvel::Texture2D>(ATLAS_SIZE, ATLAS_SIZE, Color::clear())) {
    texture_->name = "Reward-Sprites";
    texture_->mipmaps = false;
    texture_->wrapMode = korvel::Texture2D::WrapMode::Clamp;
    PaintChests();
    PaintPurses();
    PaintPortraits();
    // This has to stay the last Put before the trim. Put addresses the full-size atlas, and the
    // trim uses the shelf position that the last Put leaves behind.
    Put("sparkle", 128, P::Paint(128, {Flat(Star(V(0.0f), 0.95f, 0.16f, 4), Color::white(), Color::FromHex(0xFFF3B0))}, false));
    // The rows above the last shelf hold nothing; the shelf's gap keeps one clear row over its sprites.
    texture_->KeepBottomRows(cursorY_ + rowHeight_);
    texture_->Apply();
}

void RewardSprites::PaintChests() {
    std::vector<P::Layer> closed = ChestBody();
    // The lid spans 0 to 0.6 and overlaps the body's top edge at 0.04; the gold band that follows
    // covers the seam.
    closed.push_back({P::Box(V(0.0f, 0.3f), V(0.9f, 0.3f), 0.26f), Color::FromHex(0xEFA857), Color::FromHex(0xB0602A),
                      WOOD_LINE, LINE, true});
    closed.push_back(Gold(P::Box(V(0.0f, 0.02f), V(0.92f, 0.07f), 0.03f), false));
    closed.push_back(Gold(P::Box(V(0.0f, -0.06f), V(0.17f, 0.22f), 0.07f)));
    // The union joins the round hole and its slot into a single keyhole shape.
    closed.push_back(Flat(P::Union(P::Circle(V(0.0f, -0.02f), 0.06f), P::Box(V(0.0f, -0.12f), V(0.025f, 0.07f), 0.01f)), INK, INK));
    Put("chest_closed", PICTURE_SIZE, P::Paint(PICTURE_SIZE, closed));

    // Open: the lid thrown back above, a glowing inside, coins heaped to the rim.
    std::vector<P::Layer> opened;
    opened.push_back({P::Polygon({V(-0.84f, 0.12f), V(0.84f, 0.12f), V(0.7f, 0.82f), V(-0.7f, 0.82f)}), Color::FromHex(0xC77A38),
                      Color::FromHex(0x8E4A1C), WOOD_LINE, LINE, false});
    opened.push_back(Flat(P::Polygon({V(-0.7f, 0.2f), V(0.7f, 0.2f), V(0.6f, 0.72f), V(-0.6f, 0.72f)}), Color::FromHex(0x6B3414),
                          Color::FromHex(0x4A230C)));
    // The body comes after the lid's outside and inside, so it stands in front of the lid thrown
    // back.
    for (const P::Layer& layer : ChestBody()) opened.push_back(layer);
    opened.push_back(Flat(P::Box(V(0.0f, 0.06f), V(0.8f, 0.1f), 0.08f), Color::FromHex(0xFFF6C0), Color::FromHex(0xFFB62E)));
    // Five coins sit 0.28 apart, from -0.56 to 0.56, with a radius of 0.16, so neighbours overlap
    // slightly. Every second one is raised by 0.06 to make the heap uneven.
    for (int i = 0; i < 5; ++i) {
        const float x = -0.56f + 0.28f * static_cast<float>(i);
        opened.push_back(Gold(P::Circle(V(x, 0.12f + 0.06f * static_cast<float>(i % 2)), 0.16f)));
    }
    // The rim comes last because it hides the lower edges of the coins, which makes them appear to
    // sit inside.
    opened.push_back(Gold(P::Box(V(0.0f, 0.0f), V(0.9f, 0.07f), 0.03f), false));
    Put("chest_open", PICTURE_SIZE, P::Paint(PICTURE_SIZE, opened));
}

void RewardSprites::PaintPurses() {
    // The round sack and its flared neck overlap between 0.15 and 0.32. As a union they get one
    // outline with no line across the join, and the knot covers the narrow part. Both purses reuse
    // the two shapes.
    const auto sack = P::Union(P::Circle(V(0.0f, -0.3f), 0.62f),
                               P::Polygon({V(-0.3f, 0.15f), V(0.3f, 0.15f), V(0.46f, 0.62f), V(-0.46f, 0.62f)}));
    const auto knot = P::Box(V(0.0f, 0.24f), V(0.36f, 0.08f), 0.06f);
    Put("coin_bag", PICTURE_SIZE,
        P::Paint(PICTURE_SIZE, {Lined(sack, Color::FromHex(0xE9C27A), Color::FromHex(0xA8743A), true),
                                Gold(knot, false),
                                Gold(P::Circle(V(-0.62f, -0.72f), 0.22f)),
                                Gold(P::Circle(V(0.66f, -0.66f), 0.2f)),
                                Gold(P::Circle(V(0.0f, -0.32f), 0.3f)),
                                Flat(Star(V(0.0f, -0.32f), 0.17f, 0.07f, 5), Color::FromHex(0xFFF6C0), Color::FromHex(0xFFD03A))}));
    // A cut gem seen from the side: flat top, widest at -0.3, pointed at -0.62.
    const std::vector<V> gem{V(-0.2f, -0.14f), V(0.2f, -0.14f), V(0.32f, -0.3f), V(0.0f, -0.62f), V(-0.32f, -0.3f)};
    Put("gem_bag", PICTURE_SIZE,
        P::Paint(PICTURE_SIZE, {Lined(sack, Color::FromHex(0xB69BFF), Color::FromHex(0x6B3FD6), true),
                                Gold(knot, false),
                                {P::Polygon(gem), Color::FromHex(0x8CF0FF), Color::FromHex(0x1C6DF2), Color::FromHex(0x0B2F85),
                                 LINE, true}}));
}

// The names after "portrait_" must match RewardCatalogue::ChestPrizeNames, which builds the same
// keys.
void RewardSprites::PaintPortraits() {
    const Color skinTop = Color::FromHex(0xFFE6CC), skinBottom = Color::FromHex(0xF2A77C);
    const auto eyes = P::Union(P::Circle(V(-0.24f, 0.02f), 0.09f), P::Circle(V(0.24f, 0.02f), 0.09f));
    Put("portrait_Ninja", PICTURE_SIZE,
        P::Paint(PICTURE_SIZE, {Lined(P::Circle(V(0.0f, -0.05f), 0.8f), Color::FromHex(0x4A4560), Color::FromHex(0x1E1B28), true),
                                Flat(P::Box(V(0.0f, 0.02f), V(0.62f, 0.2f), 0.16f), skinTop, skinBottom),
                                Flat(eyes, INK, INK),
                                Lined(P::Box(V(0.0f, 0.42f), V(0.82f, 0.1f), 0.06f), Color::FromHex(0xFF6B7A), Color::FromHex(0xD3164A)),
                                Lined(P::Polygon({V(0.6f, 0.44f), V(0.98f, 0.2f), V(0.9f, 0.08f), V(0.56f, 0.34f)}),
                                      Color::FromHex(0xFF6B7A), Color::FromHex(0xD3164A))}));
    const Color furTop = Color::FromHex(0xD9A06A), furBottom = Color::FromHex(0x9A5F2E);
    // The ears are painted before the head, so the head covers their inner parts.
    Put("portrait_Bear", PICTURE_SIZE,
        P::Paint(PICTURE_SIZE, {Lined(P::Circle(V(-0.58f, 0.56f), 0.26f), furTop, furBottom),
                                Lined(P::Circle(V(0.58f, 0.56f), 0.26f), furTop, furBottom),
                                Lined(P::Circle(V(0.0f, -0.05f), 0.76f), furTop, furBottom, true),
                                Flat(P::Circle(V(0.0f, -0.3f), 0.34f), skinTop, skinBottom),
                                Flat(P::Circle(V(0.0f, -0.18f), 0.12f), INK, INK),
                                Flat(P::Union(P::Circle(V(-0.3f, 0.12f), 0.08f), P::Circle(V(0.3f, 0.12f), 0.08f)), INK, INK)}));
    const Color steelTop = Color::FromHex(0xE4EAF4), steelBottom = Color::FromHex(0x8E9AB0);
    // The antenna reaches down to 0.52 and the head up to 0.56, so the head, painted later, hides
    // its foot. The eyes are the Ninja's shape in other colours.
    Put("portrait_Robot", PICTURE_SIZE,
        P::Paint(PICTURE_SIZE, {Lined(P::Box(V(0.0f, 0.72f), V(0.04f, 0.2f), 0.02f), steelTop, steelBottom),
                                Lined(P::Circle(V(0.0f, 0.9f), 0.1f), Color::FromHex(0xFF8A96), Color::FromHex(0xE0283F), true),
                                Lined(P::Box(V(0.0f, -0.08f), V(0.72f, 0.64f), 0.22f), steelTop, steelBottom, true),
                                Flat(P::Box(V(0.0f, 0.06f), V(0.5f, 0.18f), 0.12f), Color::FromHex(0x1E2A44), Color::FromHex(0x0C1430)),
                                Flat(eyes, Color::FromHex(0x9FF3FF), Color::FromHex(0x2FB8F0)),
                                Flat(P::Box(V(0.0f, -0.42f), V(0.34f, 0.07f), 0.03f), INK, INK)}));
}

void RewardSprites::Put(const std::string& name, int size, const std::vector<korvel::Color32>& pixels) {
    // A picture that would cross the right edge opens a new shelf. Pictures of 256 start at 0, 258
    // and 516; a fourth at 774 would end at 1030, so three fit on a shelf.
    if (cursorX_ + size > ATLAS_SIZE) {
        cursorX_ = 0;
        cursorY_ += rowHeight_;
        rowHeight_ = 0;
    }
    // A picture without room is logged and gets no sprite, so Get later returns null for its name.
    // Three shelves of 256 pictures fit, as a fourth would start at 774.
    if (cursorY_ + size > ATLAS_SIZE) {
        korvel::Log::Error("The reward sprite atlas is full; '", name, "' is left out");
        return;
    }
    auto& target = texture_->mutablePixels();
    for (int y = 0; y < size; ++y) {
        // Copies row by row because the atlas is wider than the picture; pixels must hold size *
        // size entries.
        std::copy_n(pixels.begin() + y * size, size, target.begin() + (cursorY_ + y) * ATLAS_SIZE + cursorX_);
    }
    auto sprite = std::make_shared<korvel::Sprite>();
    sprite->name = name;
    sprite->texture = texture_;
    // Half a pixel in from each side so bilinear sampling never reaches a neighbour.
    sprite->pixels = korvel::UiRect{static_cast<float>(cursorX_) + 0.5f, static_cast<float>(cursorY_) + 0.5f,
                                    static_cast<float>(size) - 1.0f, static_cast<float>(size) - 1.0f};
    // Putting a name a second time replaces the sprite but still uses up new atlas space.
    sprites_[name] = sprite;
    cursorX_ += size + 2;
    // The two extra pixels keep a clear gap between neighbours and between shelves; the tallest
    // picture sets the shelf's height.
    rowHeight_ = std::max(rowHeight_, size + 2);
}

// An unknown name gives a warning and a null sprite, so callers have to cope with null.
korvel::SpritePtr RewardSprites::Get(std::string_view name) const {
    const auto found = sprites_.find(std::string(name));
    if (found == sprites_.end()) {
        korvel::Log::Warning("No reward sprite named '", name, "'");
        return nullptr;
    }
    return found->second;
}

}  // namespace dashvale::content
