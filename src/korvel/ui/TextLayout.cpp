/*
 * Turns a UTF-8 string into quads placed relative to a rectangle's top-left corner. Build decodes
 * the text, has a Parser flatten tags, icon names and characters into one list of measured items,
 * cuts that list into lines, then walks the lines twice: once for heights and widths, once to
 * place quads. Items keep the pixel size they were measured at, so measuring and drawing ask the
 * font for the same glyph. Lengths are canvas units; pixel values from the font are divided by
 * pixelsPerUnit, which must be above zero.
 */
#include "korvel/ui/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace korvel {
namespace {

/// One thing on a line: a glyph or an icon, measured.
struct Item {
    char32_t character = 0;
    // Set for an icon and null for a glyph; an icon leaves character at 0, so the tests for
    // spaces, newlines and wide characters pass it by.
    const Sprite* sprite = nullptr;
    float size = 0.0f;
    int pixelSize = 0;
    Color color;
    float advance = 0.0f;  ///< canvas units
};

// Covers kana and Hangul syllables as well as Chinese characters. A line may break on either side
// of these without a space.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// ASCII only, so an icon word ends at a digit, an accented letter or punctuation.
bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Leaves out untouched when it fails. With nine characters the last two digits are alpha:
// #FF000080 gives colour 0xFF0000 and alpha 128/255, about 0.5.
bool ParseColor(std::u32string_view value, Color& out) {
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) return false;
    std::uint32_t number = 0;
    for (char32_t c : value.substr(1)) {
        const int digit = (c >= '0' && c <= '9') ? static_cast<int>(c - '0')
                          : (c >= 'a' && c <= 'f') ? static_cast<int>(c - 'a' + 10)
                          : (c >= 'A' && c <= 'F') ? static_cast<int>(c - 'A' + 10) : -1;
        if (digit < 0) return false;
        number = number * 16 + static_cast<std::uint32_t>(digit);
    }
    out = value.size() == 7 ? Color::FromHex(number) : Color::FromHex(number >> 8, static_cast<float>(number & 0xFF) / 255.0f);
    return true;
}

std::string Narrow(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) TextLayout::AppendUtf8(out, c);
    return out;
}

// Keeps the size and colour in force as stacks while it walks the text once. It holds settings by
// reference, and icon items point at sprites owned by the icon map, so both must outlive the
// items.
class Parser {
public:
    Parser(Font* font, const TextLayout::Settings& settings) : font_(font), settings_(settings) {
        sizes_.push_back(settings.fontSize);
        colors_.push_back(settings.color);
    }

    std::vector<Item> Parse(const std::u32string& text) {
        std::vector<Item> items;
        for (std::size_t i = 0; i < text.size();) {
            if (settings_.richText && text[i] == '<') {
                const std::size_t close = text.find('>', i);
                // A tag that Tag refuses is drawn as ordinary text, starting with its '<'. That
                // relies on Tag changing no stack and adding no item when it returns false.
                if (close != std::u32string::npos && Tag(std::u32string_view(text).substr(i + 1, close - i - 1), items)) {
                    i = close + 1;
                    continue;
                }
            }
            // A run of letters names an icon; a number may run straight into it ("250Coins"), as price labels do.
            if (settings_.iconWords && settings_.icons && IsLetter(text[i]) && (i == 0 || !IsLetter(text[i - 1]))) {
                // A word must match as a whole. If it names no icon, only its first letter is
                // added here, and the check on the preceding letter keeps its tail from being
                // looked up: "MyCoins" never matches "Coins".
                std::size_t end = i;
                while (end < text.size() && IsLetter(text[end])) ++end;
                const auto found = settings_.icons->find(Narrow(std::u32string_view(text).substr(i, end - i)));
                if (found != settings_.icons->end() && found->second) {
                    items.push_back(Icon(*found->second));
                    i = end;
                    continue;
                }
            }
            items.push_back(Glyph(text[i]));
            ++i;
        }
        return items;
    }

private:
    bool Tag(std::u32string_view tag, std::vector<Item>& items) {
        const std::size_t equals = tag.find('=');
        const std::u32string_view name = tag.substr(0, equals);
        const std::u32string_view value = equals == std::u32string_view::npos ? std::u32string_view() : tag.substr(equals + 1);
        if (name == U"size") {
            float size = 0.0f;
            const std::string number = Narrow(value);
            const auto parsed = std::from_chars(number.data(), number.data() + number.size(), size);
            // Zero, negative or unreadable sizes are refused, so the tag shows up as text.
            if (parsed.ec != std::errc() || size <= 0.0f) return false;
            sizes_.push_back(size);
            return true;
        }
        if (name == U"/size") {
            // The bottom entry comes from the settings and is never popped, so back() is valid
            // everywhere. A surplus closing tag is swallowed without effect.
            if (sizes_.size() > 1) sizes_.pop_back();
            return true;
        }
        if (name == U"color") {
            Color color;
            if (!ParseColor(value, color)) return false;
            colors_.push_back(color);
            return true;
        }
        if (name == U"/color") {
            if (colors_.size() > 1) colors_.pop_back();
            return true;
        }
        if (name == U"sprite" && settings_.icons) {
            const auto found = settings_.icons->find(Narrow(value));
            if (found == settings_.icons->end() || !found->second) return false;
            items.push_back(Icon(*found->second));
            return true;
        }
        // Bold and italic tags are accepted, which hides them, but they change nothing about the
        // glyphs. Any other name is refused, including sprite when there is no icon map.
        return name == U"b" || name == U"/b" || name == U"i" || name == U"/i";
    }

    // Rounds to whole pixels and never goes below 1: size 48 at 1.5 pixels per unit gives 72.
    int PixelSize() const { return std::max(1, static_cast<int>(std::lround(sizes_.back() * settings_.pixelsPerUnit))); }

    Item Glyph(char32_t c) {
        Item item;
        item.character = c;
        item.size = sizes_.back();
        item.pixelSize = PixelSize();
        item.color = colors_.back();
        // A newline keeps an advance of 0 and is never looked up in the font.
        if (font_ && c != '\n') item.advance = font_->GetGlyph(c, item.pixelSize).advance / settings_.pixelsPerUnit;
        return item;
    }

    Item Icon(const Sprite& sprite) {
        Item item;
        item.sprite = &sprite;
        item.size = sizes_.back();
        item.pixelSize = PixelSize();
        item.color = Color::white();
        // An icon is as tall as the text's capitals and a little wider than it is tall, with room either side.
        item.advance = item.size * 1.15f * (sprite.pixels.width / std::max(1.0f, sprite.pixels.height));
        return item;
    }

    Font* font_;
    const TextLayout::Settings& settings_;
    std::vector<float> sizes_;
    std::vector<Color> colors_;
};

// A half-open range of items. Its width includes trailing spaces until the second pass in Build
// removes them, and that pass also fills in the vertical measures.
struct Line {
    std::size_t begin = 0, end = 0;  ///< items
    float width = 0.0f;
    float ascender = 0.0f, descender = 0.0f, height = 0.0f;
};

}  // namespace

TextLayout::Result TextLayout::Build(std::string_view text, Font* font, const Settings& settings) {
    Result result;
    if (!font || text.empty()) return result;
    // Read before parsing, because measuring already calls GetGlyph and a change made there must
    // also trigger the rebuild at the end.
    const std::uint32_t generation = font->generation();
    Parser parser(font, settings);
    const std::vector<Item> items = parser.Parse(DecodeUtf8(text));

    // Greedy line breaking: remember the last place a line may break, fall back to it when the next item
    // does not fit.
    std::vector<Line> lines;
    Line line;
    std::size_t breakAt = 0;  ///< the item a new line would start with; 0 = none yet on this line
    float widthAtBreak = 0.0f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.character == '\n') {
            // The newline item belongs to neither line: this one ends before it and the next
            // begins after it.
            line.end = i;
            lines.push_back(line);
            line = Line{i + 1, i + 1};
            breakAt = 0;
            continue;
        }
        // The comparison with line.begin also keeps items[i - 1] within the list.
        const bool canBreakBefore = i > line.begin && (IsWide(item.character) || IsWide(items[i - 1].character) ||
                                                       items[i - 1].character == ' ');
        if (canBreakBefore) {
            breakAt = i;
            widthAtBreak = line.width;
        }
        // The 0.01 tolerance keeps rounding from wrapping text that fits exactly. Requiring i >
        // line.begin gives every wrapped line at least one item, even one wider than the
        // rectangle. A space never wraps; it hangs past the edge and is trimmed later.
        if (settings.wrap && settings.width > 0.0f && line.width + item.advance > settings.width + 0.01f && i > line.begin &&
            item.character != ' ') {
            // Without a break point the word is split right here. Example: "ab cd", 30 units per
            // item, width 125. At 'd' the line holds 120 and 150 does not fit, so it ends at the
            // break before 'c' with width 90.
            const std::size_t next = breakAt > line.begin ? breakAt : i;
            line.end = next;
            line.width = breakAt > line.begin ? widthAtBreak : line.width;
            lines.push_back(line);
            line = Line{next, next};
            breakAt = 0;
            // Items after the break move to the new line, so their advances are counted again: in
            // the example 'c' brings 30, and 'd' then makes it 60.
            for (std::size_t j = next; j < i; ++j) line.width += items[j].advance;
        }
        line.width += item.advance;
    }
    // The last line is added even when empty, so text ending in a newline counts one more line.
    line.end = items.size();
    lines.push_back(line);

    for (Line& l : lines) {
        // Trailing spaces take no room when aligning.
        std::size_t last = l.end;
        while (last > l.begin && items[last - 1].character == ' ') {
            --last;
            l.width -= items[last].advance;
        }
        // Starting from the base size means an empty line still has height and a smaller size tag
        // does not shrink its line; only larger items make it taller.
        float largest = settings.fontSize;
        for (std::size_t i = l.begin; i < l.end; ++i) largest = std::max(largest, items[i].size);
        const int pixelSize = std::max(1, static_cast<int>(std::lround(largest * settings.pixelsPerUnit)));
        const Font::Metrics metrics = font->GetMetrics(pixelSize);
        l.ascender = metrics.ascender / settings.pixelsPerUnit;
        l.descender = metrics.descender / settings.pixelsPerUnit;
        l.height = metrics.lineHeight / settings.pixelsPerUnit * settings.lineSpacing;
        result.width = std::max(result.width, l.width);
        result.height += l.height;
    }
    result.lines = static_cast<int>(lines.size());

    // Relies on TextAnchor listing rows of three: MiddleRight is 5, giving column 2 and row 1.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    // The top of the first line, with y up. In a height of 200, text 80 tall starts at 0, -60 or
    // -120. Text taller than the rectangle gives a positive y when centred or at the bottom, so it
    // overflows upwards.
    float y = -(row == 0 ? 0.0f : row == 1 ? (settings.height - result.height) * 0.5f : settings.height - result.height);
    const float atlasWidth = static_cast<float>(font->atlas()->width());
    for (const Line& l : lines) {
        // Splits the spare line height evenly above and below. With y 0, ascender 40, descender 10
        // and height 60 the baseline is -45.
        const float baseline = y - l.ascender - (l.height - (l.ascender + l.descender)) * 0.5f;
        float x = column == 0 ? 0.0f : column == 1 ? (settings.width - l.width) * 0.5f : settings.width - l.width;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const Item& item = items[i];
            if (item.sprite) {
                const float h = item.size * 1.1f;
                // The remaining 5% of the advance is shared as a margin on both sides. At size 40
                // a square sprite advances 46 and is drawn 43.7 wide and 44 high.
                const float w = item.advance * 0.95f;
                const float centre = baseline + item.size * 0.36f;
                const Sprite& s = *item.sprite;
                result.quads.push_back(Quad{Vector2(x + item.advance * 0.025f, centre - h * 0.5f),
                                            Vector2(x + item.advance * 0.025f + w, centre + h * 0.5f),
                                            s.UvAt(s.pixels.x, s.pixels.y),
                                            s.UvAt(s.pixels.x + s.pixels.width, s.pixels.y + s.pixels.height),
                                            s.texture.get(), Color::white(), true});
            } else if (item.character != ' ' && item.character != '\n') {
                const Font::Glyph& g = font->GetGlyph(item.character, item.pixelSize);
                ++result.glyphs;
                result.missing += g.missing ? 1 : 0;
                // A glyph without pixels still counts and advances, but needs no quad.
                if (g.width > 0) {
                    const float k = 1.0f / settings.pixelsPerUnit;
                    const float atlasHeight = static_cast<float>(font->atlas()->height());
                    // bearingY reaches from the baseline up to the glyph's top edge, so
                    // subtracting the height gives the bottom edge.
                    const Vector2 low(x + g.bearingX * k, baseline + (g.bearingY - static_cast<float>(g.height)) * k);
                    result.quads.push_back(Quad{low, low + Vector2(static_cast<float>(g.width), static_cast<float>(g.height)) * k,
                                                Vector2(static_cast<float>(g.x) / atlasWidth, static_cast<float>(g.y) / atlasHeight),
                                                Vector2(static_cast<float>(g.x + g.width) / atlasWidth,
                                                        static_cast<float>(g.y + g.height) / atlasHeight),
                                                font->atlas().get(), item.color, false});
                }
            }
            x += item.advance;
        }
        y -= l.height;
    }
    // The atlas grew or started over under the glyphs placed first: their texture coordinates are stale.
    // The second pass finds every glyph in place.
    if (font->generation() != generation) return Build(text, font, settings);
    return result;
}

std::u32string TextLayout::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Length 0 marks a byte that cannot start a sequence. Such a byte, or a sequence cut off
        // by the end of the text, is skipped one byte at a time.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte: C3 A9 gives 3, then 3 * 64 + 0x29 =
        // 0xE9.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Only the lead byte of a broken sequence is skipped, so a good character right behind it
        // survives: C3 41 still yields 'A'.
        i += valid ? static_cast<std::size_t>(length) : 1;
        if (valid) out.push_back(c);
    }
    return out;
}

// Appends without clearing out. Each continuation byte carries six bits, highest first: U+20AC
// becomes E2 82 AC.
void TextLayout::AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace korvel
