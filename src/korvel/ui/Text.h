#pragma once

#include <map>
#include <string>

#include "korvel/ui/Font.h"
#include "korvel/ui/TextLayout.h"
#include "korvel/ui/UiGraphic.h"

namespace korvel {

/// A label. Lays itself out again only when what it shows or its rectangle changed, so a still screen costs
/// only its vertices. Rich text and inline icons as `TextLayout` describes; `outlineWidth` draws a dark rim
/// and `shadowOffset` a drop shadow under the letters, for reading over the busy 3D scene.
class Text final : public UiGraphic {
public:
    std::string text;
    FontPtr font;  ///< null: the default font
    float fontSize = 48.0f;  ///< canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;
    Color outlineColor = Color(0.0f, 0.0f, 0.0f, 0.6f);
    float outlineWidth = 0.0f;     ///< canvas units
    Color shadowColor = Color(0.0f, 0.0f, 0.0f, 0.35f);
    Vector2 shadowOffset{0.0f};    ///< canvas units; zero: no shadow
    /// Icons by name for `<sprite=NAME>`, and whole words that name them when `iconWords` is set.
    std::map<std::string, SpritePtr, std::less<>> icons;
    bool iconWords = false;

    Text() { raycastTarget = false; }

    /// The coin, gem and key icons under the words "Coins", "Gems" and "Keys", as the currency counters say.
    static std::map<std::string, SpritePtr, std::less<>> CurrencyIcons();

    /// The layout for the current rectangle and canvas scale (laid out now if stale). With a `textScale`
    /// above 1 the letters grow as far as the box allows, up to that; `appliedScale` says how far they did.
    /// The result is then in the units of the box shrunk by that scale, to be drawn magnified by it.
    const TextLayout::Result& layout(float width, float height, float pixelsPerUnit, float textScale = 1.0f);
    float appliedScale() const { return appliedScale_; }
    Font* activeFont() const;

    void Populate(UiPainter& painter, const RectTransform& rect) override;

private:
    struct Key {
        std::string text;
        float fontSize = 0.0f, width = 0.0f, height = 0.0f, pixelsPerUnit = 0.0f, lineSpacing = 0.0f, textScale = 1.0f;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = false, richText = false, iconWords = false;
        std::size_t iconCount = 0;
        Color color;
        const Font* font = nullptr;
        std::uint32_t generation = 0;
        bool operator==(const Key&) const = default;
    };
    TextLayout::Result Build(float width, float height, float pixelsPerUnit) const;
    float FittingScale(float width, float height, float pixelsPerUnit, float wanted) const;

    Key cachedKey_;
    TextLayout::Result cached_;
    float appliedScale_ = 1.0f;
};

}  // namespace korvel
