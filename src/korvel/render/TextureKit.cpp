/*
 * Paints each texture pixel by pixel from a formula, so equal arguments give equal images. The
 * gradient and the round spot switch to clamping, while the other patterns keep the texture's
 * default of repeating. Noise comes from hashed values on a grid that wraps round, blended
 * smoothly between grid points.
 */
#include "korvel/render/TextureKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvel {
namespace {

// Runs from 0 to 1 with no slope at either end, so neighbouring noise cells meet without a crease;
// 0.25 becomes about 0.156.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Unsigned arithmetic wraps on overflow, so the result is well defined. The shifts bring high bits
// down into the low ones, which are the bits `Lattice` reads.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Lattice(int x, int y, int cells, std::uint32_t seed) {
    // Wrapping the lattice makes the noise tile seamlessly.
    const auto wx = static_cast<std::uint32_t>(((x % cells) + cells) % cells);
    // Adding `cells` handles negatives: with 8 cells, -1 becomes 7 and 8 becomes 0.
    const auto wy = static_cast<std::uint32_t>(((y % cells) + cells) % cells);
    return static_cast<float>(Hash(wx, wy, seed) & 0xFFFFu) / 65535.0f;
}

}  // namespace

TexturePtr TextureKit::VerticalGradient(const Gradient& gradient, int height, int width) {
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->name = "Gradient";
    // Repeating would let filtering blend the top colour into the bottom edge.
    texture->wrapMode = Texture2D::WrapMode::Clamp;
    texture->mipmaps = false;
    for (int y = 0; y < texture->height(); ++y) {
        // Five rows give 0, 0.25, 0.5, 0.75 and 1; a single row takes time 0 instead of dividing
        // by zero.
        const float t = texture->height() > 1 ? static_cast<float>(y) / static_cast<float>(texture->height() - 1) : 0.0f;
        const Color c = gradient.Evaluate(t);
        for (int x = 0; x < texture->width(); ++x) texture->SetPixel(x, y, c);
    }
    return texture;
}

TexturePtr TextureKit::Stripes(Color a, Color b, int count, int size, bool vertical) {
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->name = "Stripes";
    count = std::max(count, 1);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int along = vertical ? x : y;
            // With `count` 2 and `size` 64 each stripe is 16 pixels wide. The total is even, so
            // the last stripe is `b` and meets `a` where the texture repeats.
            texture->SetPixel(x, y, (along * count * 2 / size) % 2 == 0 ? a : b);
        }
    }
    return texture;
}

TexturePtr TextureKit::Arrows(Color background, Color arrow, int count, int size) {
    auto texture = std::make_shared<Texture2D>(size, size, background);
    texture->name = "Arrows";
    count = std::max(count, 1);
    const float cell = static_cast<float>(size) / static_cast<float>(count);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // A chevron: points whose height in the cell, less their distance from the middle, falls in a band.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
            const float v = std::fmod(static_cast<float>(y) + 0.5f, cell) / cell;
            // `d` is the height above the chevron's upper edge. In the middle the band covers 0.45
            // to 0.75 of the cell; at |u| = 0.4 it covers 0.01 to 0.31, so the arms slope down and
            // the tip points up.
            const float d = v - (0.75f - std::fabs(u) * 1.1f);
            if (d <= 0.0f && d > -0.3f && std::fabs(u) < 0.42f) texture->SetPixel(x, y, arrow);
        }
    }
    return texture;
}

TexturePtr TextureKit::Checker(Color a, Color b, int cells, int size) {
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->name = "Checker";
    cells = std::max(cells, 1);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Multiplying before dividing keeps the integer result exact: with 8 cells over 64
            // pixels, pixel 12 is in cell 12 * 8 / 64 = 1.
            const int cx = x * cells / size, cy = y * cells / size;
            texture->SetPixel(x, y, (cx + cy) % 2 == 0 ? a : b);
        }
    }
    return texture;
}

TexturePtr TextureKit::Noise(Color a, Color b, int size, int cells, std::uint32_t seed) {
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->name = "Noise";
    cells = std::max(cells, 1);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Position in grid units: with 8 cells over 64 pixels, pixel 12 lies at 1.5, halfway
            // between grid points 1 and 2.
            const float fx = static_cast<float>(x) * static_cast<float>(cells) / static_cast<float>(size);
            const float fy = static_cast<float>(y) * static_cast<float>(cells) / static_cast<float>(size);
            const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
            const float tx = Smooth(fx - static_cast<float>(ix)), ty = Smooth(fy - static_cast<float>(iy));
            // In the last cell `ix + 1` equals `cells`, which `Lattice` wraps to 0, so the right
            // edge runs on into the left.
            const float bottom = math::LerpUnclamped(Lattice(ix, iy, cells, seed), Lattice(ix + 1, iy, cells, seed), tx);
            const float top =
                math::LerpUnclamped(Lattice(ix, iy + 1, cells, seed), Lattice(ix + 1, iy + 1, cells, seed), tx);
            texture->SetPixel(x, y, Color::Lerp(a, b, math::LerpUnclamped(bottom, top, ty)));
        }
    }
    return texture;
}

TexturePtr TextureKit::SoftCircle(int size) {
    auto texture = std::make_shared<Texture2D>(size, size, Color::clear());
    texture->name = "SoftCircle";
    texture->wrapMode = Texture2D::WrapMode::Clamp;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Fully opaque up to radius 0.35, half at 0.675 and clear from 1 outwards; the clamp
            // covers the corners, which lie beyond 1.
            const float alpha = 1.0f - Smooth(std::clamp((r - 0.35f) / 0.65f, 0.0f, 1.0f));
            // The colour stays white even where alpha is 0, so filtering between pixels changes
            // only the alpha.
            texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, alpha));
        }
    }
    return texture;
}

}  // namespace korvel
