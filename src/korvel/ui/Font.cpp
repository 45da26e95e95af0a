/*
 * Turns characters into bitmaps placed on one shared texture sheet, using FreeType. GetGlyph looks
 * in a cache first; on a miss Rasterise renders the bitmap, Place finds room for it, and the
 * pixels are copied into the atlas. Metrics take a separate path that touches no texture. The face
 * holds one pixel size at a time, so work that depends on the size goes through SetSize first.
 * Growing or restarting the atlas raises generation_, which tells holders of texture coordinates
 * to read them again.
 */
#include "korvel/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "korvel/core/Log.h"

namespace korvel {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kMaxAtlasHeight = 4096;

FT_Face FaceOf(void* face) { return static_cast<FT_Face>(face); }

}  // namespace

// Each font opens a FreeType library of its own. If the face cannot be opened the library is
// closed here; on success the Font takes both handles and its destructor closes them.
std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::Error("FreeType did not start; no text can be drawn");
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), faceIndex, &face) != 0) {
        Log::Error("Cannot open the font ", path);
        FT_Done_FreeType(library);
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(path, library, face));
}

Font::Font(std::string path, void* library, void* face)
    : path_(std::move(path)),
      library_(library),
      face_(face),
      atlas_(std::make_shared<Texture2D>(kAtlasWidth, 1024, Color(1.0f, 1.0f, 1.0f, 0.0f))),
      packer_(kAtlasWidth, 1024, 1) {
    atlas_->name = "UI-Glyphs";
    atlas_->mipmaps = false;
    atlas_->wrapMode = Texture2D::WrapMode::Clamp;
}

Font::~Font() {
    FT_Done_Face(FaceOf(face_));
    FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void Font::SetSize(int pixelSize) {
    if (currentSize_ == pixelSize) return;
    FT_Set_Pixel_Sizes(FaceOf(face_), 0, static_cast<FT_UInt>(pixelSize));
    currentSize_ = pixelSize;
}

Font::Metrics Font::GetMetrics(int pixelSize) {
    if (const auto found = metrics_.find(pixelSize); found != metrics_.end()) return found->second;
    SetSize(pixelSize);
    const FT_Size_Metrics& m = FaceOf(face_)->size->metrics;
    Metrics metrics;
    // FreeType gives these in 1/64 pixel, so 1216 becomes 19. Its descender is negative below the
    // baseline; the sign is turned to give a positive depth.
    metrics.ascender = static_cast<float>(m.ascender) / 64.0f;
    metrics.descender = -static_cast<float>(m.descender) / 64.0f;
    metrics.lineHeight = static_cast<float>(m.height) / 64.0f;
    return metrics_[pixelSize] = metrics;
}

bool Font::HasCharacter(char32_t character) const { return FT_Get_Char_Index(FaceOf(face_), character) != 0; }

// The reference survives the adding of other glyphs, since an unordered_map does not move its
// elements, but a restart of the atlas clears the map and ends it. Copy the glyph if another
// GetGlyph call may come before its use.
const Font::Glyph& Font::GetGlyph(char32_t character, int pixelSize) {
    // Size in the upper 32 bits, character in the lower, so one letter at two sizes has two
    // entries.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | character;
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    Glyph glyph;
    if (!Rasterise(character, pixelSize, glyph)) {
        // The atlas started over: every old placement is gone, this glyph goes into the fresh sheet.
        glyphs_.clear();
        Rasterise(character, pixelSize, glyph);
    }
    return glyphs_[key] = glyph;
}

bool Font::Place(int width, int height, AtlasPacker::Place& place) {
    if (auto found = packer_.Allocate(width, height)) {
        place = *found;
        return true;
    }
    if (atlas_->height() < kMaxAtlasHeight) {
        auto bigger = std::make_shared<Texture2D>(kAtlasWidth, atlas_->height() * 2, Color(1.0f, 1.0f, 1.0f, 0.0f));
        // The width stays the same and rows lie one after another, so the old pixels fill the
        // lower rows and every stored x and y still holds.
        std::copy(atlas_->pixels().begin(), atlas_->pixels().end(), bigger->mutablePixels().begin());
        bigger->name = atlas_->name;
        bigger->mipmaps = false;
        bigger->wrapMode = Texture2D::WrapMode::Clamp;
        atlas_ = bigger;
        packer_.Grow(atlas_->height());
        ++generation_;  // texture coordinates are fractions of the height, which changed
    } else {
        Log::Warning("The glyph atlas of ", path_, " is full; starting it over");
        std::fill(atlas_->mutablePixels().begin(), atlas_->mutablePixels().end(), Color32{255, 255, 255, 0});
        packer_.Clear();
        ++generation_;
        return false;
    }
    if (auto found = packer_.Allocate(width, height)) {
        place = *found;
        return true;
    }
    return false;
}

bool Font::Rasterise(char32_t character, int pixelSize, Glyph& glyph) {
    SetSize(pixelSize);
    FT_Face face = FaceOf(face_);
    const FT_UInt index = FT_Get_Char_Index(face, character);
    glyph.missing = index == 0;
    // A glyph that fails to load counts as done, since false would make GetGlyph empty its cache.
    // It is stored with zero size and advance and is not tried again while cached.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return true;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    glyph.bearingX = static_cast<float>(slot->bitmap_left);
    glyph.bearingY = static_cast<float>(slot->bitmap_top);
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    ++rasterised_;
    // A space has an advance but no pixels, so it needs no place in the atlas.
    if (glyph.width == 0 || glyph.height == 0) return true;
    AtlasPacker::Place place;
    if (!Place(glyph.width, glyph.height, place)) return false;
    glyph.x = place.x;
    glyph.y = place.y;
    auto& pixels = atlas_->mutablePixels();
    const int atlasWidth = atlas_->width();
    // With place.y 20 and a height of 10, source row 0 lands on atlas row 29 and row 9 on row 20.
    for (int row = 0; row < glyph.height; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        // FreeType's rows run top-down, the atlas's bottom-up.
        Color32* target = pixels.data() + static_cast<std::ptrdiff_t>(place.y + glyph.height - 1 - row) * atlasWidth + place.x;
        for (int column = 0; column < glyph.width; ++column) target[column] = Color32{255, 255, 255, source[column]};
    }
    atlas_->Apply();
    return true;
}

}  // namespace korvel
