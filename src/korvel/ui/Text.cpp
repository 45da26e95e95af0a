#include "korvel/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "korvel/ui/FontLibrary.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiPainter.h"
#include "korvel/ui/UiSprites.h"

namespace korvel {

std::map<std::string, SpritePtr, std::less<>> Text::CurrencyIcons() {
    const UiSprites& sprites = UiSprites::Builtin();
    return {{"Coins", sprites.Get("coin")}, {"Gems", sprites.Get("gem")}, {"Keys", sprites.Get("key")}};
}

Font* Text::activeFont() const { return font ? font.get() : FontLibrary::Default().get(); }

TextLayout::Result Text::Build(float width, float height, float pixelsPerUnit) const {
    TextLayout::Settings settings;
    settings.fontSize = fontSize;
    settings.pixelsPerUnit = pixelsPerUnit;
    settings.width = width;
    settings.height = height;
    settings.alignment = alignment;
    settings.wrap = wrap;
    settings.richText = richText;
    settings.iconWords = iconWords;
    settings.lineSpacing = lineSpacing;
    settings.color = color;
    settings.icons = &icons;
    return TextLayout::Build(text, activeFont(), settings);
}

float Text::FittingScale(float width, float height, float pixelsPerUnit, float wanted) const {
    constexpr float kSlack = 1.001f;
    auto fits = [&](float scale, const TextLayout::Result& grown) {
        return grown.width <= width / scale * kSlack && grown.height <= height / scale * kSlack;
    };
    if (!wrap) {
        // One line per break as authored: it grows until its widest line or its lines together fill the box.
        // Letters rasterised larger measure a little differently, so the guess is checked and, if need be,
        // drawn in by what it overshot.
        const TextLayout::Result natural = Build(width, height, pixelsPerUnit);
        float scale = wanted;
        if (natural.width > 0.0f) scale = std::min(scale, width / natural.width);
        if (natural.height > 0.0f) scale = std::min(scale, height / natural.height);
        for (int attempt = 0; attempt < 3 && scale > 1.0f; ++attempt) {
            const TextLayout::Result grown = Build(width / scale, height / scale, pixelsPerUnit * scale);
            if (fits(scale, grown)) return scale;
            const float over = std::max(grown.width / (width / scale), grown.height / (height / scale));
            scale = scale / std::max(over, kSlack);
        }
        return 1.0f;
    }
    // Wrapped text flows onto more lines as it grows: step down until it fits.
    constexpr float kStep = 0.125f;
    for (float scale = wanted; scale > 1.0f; scale -= kStep) {
        if (fits(scale, Build(width / scale, height / scale, pixelsPerUnit * scale))) return scale;
    }
    return 1.0f;
}

const TextLayout::Result& Text::layout(float width, float height, float pixelsPerUnit, float textScale) {
    Font* face = activeFont();
    const float wanted = std::isfinite(textScale) ? std::max(textScale, 1.0f) : 1.0f;
    Key key{text, fontSize, width, height, pixelsPerUnit, lineSpacing, wanted, alignment, wrap, richText, iconWords,
            icons.size(), color, face, face ? face->generation() : 0};
    if (key == cachedKey_) return cached_;
    appliedScale_ = wanted > 1.0f && !text.empty() ? FittingScale(width, height, pixelsPerUnit, wanted) : 1.0f;
    cached_ = Build(width / appliedScale_, height / appliedScale_, pixelsPerUnit * appliedScale_);
    // The generation read after the build: a build that grew the atlas already laid itself out again.
    key.generation = face ? face->generation() : 0;
    cachedKey_ = std::move(key);
    return cached_;
}

void Text::Populate(UiPainter& painter, const RectTransform& rect) {
    const Vector2 scale = rect.drawScale();
    if (scale.x <= 0.0f || scale.y <= 0.0f) return;
    const UiRect& area = rect.rect();
    // Laid out unscaled, at the canvas's own scale, so an animated scale does not rasterise new glyph sizes.
    const float ppu = painter.pixelsPerUnit();
    const TextLayout::Result& result = layout(area.width / scale.x, area.height / scale.y, ppu, painter.textScale);
    const Vector2 topLeft(area.x, area.y + area.height);
    // Laid out in a box shrunk by the text scale; drawn magnified back to the real box, letters and all.
    const Vector2 glyphScale = scale * appliedScale_;
    auto draw = [&](Vector2 offset, const Color* under) {
        for (const TextLayout::Quad& q : result.quads) {
            if (under && q.icon) continue;
            const Color c = under ? Color(under->r, under->g, under->b, under->a * q.color.a * tint.a)
                                 : (q.icon ? Color(tint.r, tint.g, tint.b, color.a * tint.a) : q.color * tint);
            painter.Quad(q.texture, topLeft + q.low * glyphScale + offset, topLeft + q.high * glyphScale + offset, q.uvLow,
                         q.uvHigh, c);
        }
    };
    if (shadowOffset != Vector2(0.0f)) draw(shadowOffset * glyphScale, &shadowColor);
    if (outlineWidth > 0.0f) {
        const float w = outlineWidth * glyphScale.x;
        const float d = w * 0.7071f;
        const Vector2 offsets[8] = {{w, 0.0f}, {-w, 0.0f}, {0.0f, w}, {0.0f, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (const Vector2& offset : offsets) draw(offset, &outlineColor);
    }
    draw(Vector2(0.0f), nullptr);
}

}  // namespace korvel
