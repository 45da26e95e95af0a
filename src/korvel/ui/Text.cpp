#include "korvel/ui/Text.h"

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

const TextLayout::Result& Text::layout(float width, float height, float pixelsPerUnit) {
    Font* face = activeFont();
    Key key{text, fontSize, width, height, pixelsPerUnit, lineSpacing, alignment, wrap, richText, iconWords,
            icons.size(), color, face, face ? face->generation() : 0};
    if (key == cachedKey_) return cached_;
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
    cached_ = TextLayout::Build(text, face, settings);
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
    const TextLayout::Result& result = layout(area.width / scale.x, area.height / scale.y, ppu);
    const Vector2 topLeft(area.x, area.y + area.height);
    auto draw = [&](Vector2 offset, const Color* under) {
        for (const TextLayout::Quad& q : result.quads) {
            if (under && q.icon) continue;
            const Color c = under ? Color(under->r, under->g, under->b, under->a * q.color.a * tint.a)
                                 : (q.icon ? Color(tint.r, tint.g, tint.b, color.a * tint.a) : q.color * tint);
            painter.Quad(q.texture, topLeft + q.low * scale + offset, topLeft + q.high * scale + offset, q.uvLow, q.uvHigh, c);
        }
    };
    if (shadowOffset != Vector2(0.0f)) draw(shadowOffset * scale, &shadowColor);
    if (outlineWidth > 0.0f) {
        const float w = outlineWidth * scale.x;
        const float d = w * 0.7071f;
        const Vector2 offsets[8] = {{w, 0.0f}, {-w, 0.0f}, {0.0f, w}, {0.0f, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (const Vector2& offset : offsets) draw(offset, &outlineColor);
    }
    draw(Vector2(0.0f), nullptr);
}

}  // namespace korvel
