/*
 * Holds an image as one array of pixels, row after row from the bottom, and reads it back by pixel
 * or by filtered texture coordinate. Writing a pixel leaves the version alone, so a painter calls
 * `Apply` when done; cutting rows raises the version itself.
 */
#include "korvel/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

namespace korvel {
namespace {
// Atomic, so textures made on different threads still get different ids.
std::atomic<std::uint64_t> nextTextureId{1};

int Wrap(int i, int size, Texture2D::WrapMode mode) {
    if (mode == Texture2D::WrapMode::Clamp) return i < 0 ? 0 : (i >= size ? size - 1 : i);
    // The remainder keeps the sign of `i`: for size 4, -1 gives -1 and then 3, the last pixel.
    const int m = i % size;
    return m < 0 ? m + size : m;
}
}  // namespace

Texture2D::Texture2D(int width, int height, Color fill)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32::From(fill)),
      id_(nextTextureId++) {}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        Color32::From(color);
}

void Texture2D::KeepBottomRows(int rows) {
    height_ = std::clamp(rows, 1, height_);
    // The bottom rows come first in the array, so cutting its end removes the top ones and the
    // rest need not move.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    pixels_.shrink_to_fit();
    ++version_;
}

Color Texture2D::GetPixel(int x, int y) const {
    x = Wrap(x, width_, WrapMode::Clamp);
    y = Wrap(y, height_, WrapMode::Clamp);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]
        .ToColor();
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centres sit at half-pixel offsets, as the GPU samples them.
    const float x = u * static_cast<float>(width_) - 0.5f;
    // At width 4, u = 0.5 gives x = 1.5: an even mix of pixels 1 and 2.
    const float y = v * static_cast<float>(height_) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    // A plain cast would round -0.5 up to 0 and make the fraction negative; `floor` gives -1 and
    // 0.5.
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    auto at = [&](int px, int py) { return GetPixel(Wrap(px, width_, wrapMode), Wrap(py, height_, wrapMode)); };
    const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), fx);
    const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return Color::LerpUnclamped(bottom, top, fy);
}

}  // namespace korvel
