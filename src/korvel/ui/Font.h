#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "korvel/render/Texture2D.h"
#include "korvel/ui/AtlasPacker.h"

namespace korvel {

/// A FreeType face with a glyph atlas filled on demand: a glyph is rasterised the first time a text asks for
/// it at a pixel size, and stays. Metrics work without graphics, so headless runs lay text out exactly as
/// windowed ones. When the atlas is full it doubles in height (up to 4096 rows), then starts over; texts notice
/// through `generation` and lay themselves out again.
class Font {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  ///< atlas pixels; y is the bottom row
        float bearingX = 0.0f;  ///< pixels from the pen to the bitmap's left edge
        float bearingY = 0.0f;  ///< pixels from the baseline up to the bitmap's top
        float advance = 0.0f;   ///< pixels
        bool missing = false;   ///< the face has no such character (drawn as its "missing" box)
    };
    struct Metrics {
        float ascender = 0.0f;   ///< pixels above the baseline
        float descender = 0.0f;  ///< pixels below it (positive)
        float lineHeight = 0.0f;
    };

    /// Null, with the reason logged, when the file cannot be opened as a font.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const Glyph& GetGlyph(char32_t character, int pixelSize);
    Metrics GetMetrics(int pixelSize);
    bool HasCharacter(char32_t character) const;

    const std::string& path() const { return path_; }
    const TexturePtr& atlas() const { return atlas_; }
    /// Changes when the atlas started over, so every glyph placement read before is stale.
    std::uint32_t generation() const { return generation_; }
    /// Glyphs rasterised since the font was loaded (for benchmarks).
    int glyphsRasterised() const { return rasterised_; }

private:
    Font(std::string path, void* library, void* face);
    void SetSize(int pixelSize);
    bool Rasterise(char32_t character, int pixelSize, Glyph& glyph);
    bool Place(int width, int height, AtlasPacker::Place& place);

    std::string path_;
    void* library_;  ///< FT_Library, kept opaque so FreeType's headers stay inside this file
    void* face_;     ///< FT_Face
    int currentSize_ = 0;
    TexturePtr atlas_;
    AtlasPacker packer_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<int, Metrics> metrics_;
    std::uint32_t generation_ = 1;
    int rasterised_ = 0;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace korvel
