#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/math/Math.h"
#include "korvel/render/Color.h"
#include "korvel/ui/Font.h"
#include "korvel/ui/Sprite.h"

namespace korvel {

/// Where a text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// Breaks a string into positioned glyph and icon quads. Rich text understands `<size=N>` (canvas units),
/// `<color=#RRGGBB>` or `#RRGGBBAA`, `<sprite=NAME>` (an icon from `icons`) and their closing tags; with
/// `iconWords` a whole word that names an icon ("Coins") is drawn as that icon. Lines wrap at spaces, and
/// anywhere between Chinese characters. Positions are canvas units from the rectangle's top-left corner,
/// y up (so lines go negative).
class TextLayout {
public:
    struct Settings {
        float fontSize = 48.0f;      ///< canvas units
        float pixelsPerUnit = 1.0f;  ///< the canvas scale: glyphs are rasterised at the size they are shown
        float width = 0.0f;          ///< the rectangle, canvas units
        float height = 0.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        bool richText = true;
        bool iconWords = false;
        float lineSpacing = 1.0f;
        Color color = Color::white();
        const std::map<std::string, SpritePtr, std::less<>>* icons = nullptr;
    };
    struct Quad {
        Vector2 low{0.0f}, high{0.0f};  ///< canvas units from the top-left corner
        Vector2 uvLow{0.0f}, uvHigh{0.0f};
        const Texture2D* texture = nullptr;
        Color color = Color::white();  ///< from colour tags; icons keep white
        bool icon = false;
    };
    struct Result {
        std::vector<Quad> quads;
        float width = 0.0f;   ///< the widest line
        float height = 0.0f;  ///< all lines
        int lines = 0;
        int glyphs = 0;
        int missing = 0;      ///< characters the font has not got
    };

    static Result Build(std::string_view text, Font* font, const Settings& settings);
    /// Decodes UTF-8, skipping bytes that are not (so bad input shows less, never crashes).
    static std::u32string DecodeUtf8(std::string_view text);
    static void AppendUtf8(std::string& out, char32_t character);
};

}  // namespace korvel
