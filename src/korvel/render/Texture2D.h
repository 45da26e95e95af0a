#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "korvel/math/Math.h"
#include "korvel/render/Color.h"

namespace korvel {

/// An RGBA8 image made in code. Pixels live on the CPU side (so they can be read back and sampled by the
/// game); the GPU copy is made lazily by the renderer and refreshed after `Apply`.
class Texture2D {
public:
    enum class FilterMode { Point, Bilinear };
    enum class WrapMode { Repeat, Clamp };

    Texture2D(int width, int height, Color fill = Color::white());

    int width() const { return width_; }
    int height() const { return height_; }
    /// (0, 0) is the bottom-left pixel, as texture coordinates count.
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    /// u, v in 0..1, wrapped or clamped by `wrapMode`, filtered bilinearly.
    Color GetPixelBilinear(float u, float v) const;
    /// Hands changed pixels to the GPU on the next frame that draws with the texture.
    void Apply() { ++version_; }
    /// Keeps only the bottom `rows` rows (at least one): for an atlas that was made taller than what it
    /// holds. Coordinates counted from the bottom-left stay where they were.
    void KeepBottomRows(int rows);

    const std::vector<Color32>& pixels() const { return pixels_; }
    /// Row-major from the bottom row, for painters that fill many pixels at once; call `Apply` after.
    std::vector<Color32>& mutablePixels() { return pixels_; }
    std::uint64_t id() const { return id_; }
    std::uint32_t version() const { return version_; }

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;
    bool mipmaps = true;

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
    std::uint64_t id_;
    std::uint32_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace korvel
