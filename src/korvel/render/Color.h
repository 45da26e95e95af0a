#pragma once

#include <cstdint>

namespace korvel {

/// Linear RGBA colour, each channel nominally 0..1 (brighter values are allowed for emission).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    /// 0xRRGGBB, the way palettes are written down; alpha is given separately.
    static constexpr Color FromHex(std::uint32_t rgb, float alpha = 1.0f) {
        return Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(rgb & 0xFF) / 255.0f, alpha);
    }

    /// Clamped to 0..1, as engines do for colour lerps.
    static Color Lerp(const Color& a, const Color& b, float t);
    static Color LerpUnclamped(const Color& a, const Color& b, float t);

    /// Perceived brightness (Rec. 601 weights), what the grayscale look uses.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }

    constexpr Color operator*(const Color& o) const { return Color(r * o.r, g * o.g, b * o.b, a * o.a); }
    constexpr Color operator*(float s) const { return Color(r * s, g * s, b * s, a * s); }
    constexpr Color operator+(const Color& o) const { return Color(r + o.r, g + o.g, b + o.b, a + o.a); }
    constexpr Color operator-(const Color& o) const { return Color(r - o.r, g - o.g, b - o.b, a - o.a); }
    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color white() { return Color(1, 1, 1, 1); }
    static constexpr Color black() { return Color(0, 0, 0, 1); }
    static constexpr Color clear() { return Color(0, 0, 0, 0); }
    static constexpr Color red() { return Color(1, 0, 0, 1); }
    static constexpr Color green() { return Color(0, 1, 0, 1); }
    static constexpr Color blue() { return Color(0, 0, 1, 1); }
    static constexpr Color yellow() { return Color(1, 0.92f, 0.016f, 1); }
    static constexpr Color gray() { return Color(0.5f, 0.5f, 0.5f, 1); }
};

/// 8 bits per channel, the form colours take in textures and vertex buffers.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    static Color32 From(const Color& c);
    Color ToColor() const;
    friend bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace korvel
