#pragma once

#include <cstdint>

#include "korvel/render/Color.h"
#include "korvel/render/Gradient.h"
#include "korvel/render/Texture2D.h"

namespace korvel {

/// Textures drawn in code. All are seamless where they repeat.
class TextureKit {
public:
    TextureKit() = delete;

    /// Bottom (gradient time 0) to top (time 1); the sky is one of these.
    static TexturePtr VerticalGradient(const Gradient& gradient, int height = 256, int width = 4);
    /// `count` stripes of each colour across `size` pixels; vertical stripes vary along u.
    static TexturePtr Stripes(Color a, Color b, int count, int size = 64, bool vertical = true);
    /// Chevrons pointing up the texture (+v), `count` along v, on `background`.
    static TexturePtr Arrows(Color background, Color arrow, int count = 2, int size = 64);
    static TexturePtr Checker(Color a, Color b, int cells, int size = 64);
    /// Smooth value noise between two colours; `cells` noise cells across; the same seed gives the same image.
    static TexturePtr Noise(Color a, Color b, int size = 64, int cells = 8, std::uint32_t seed = 1);
    /// A round spot, opaque in the middle and fading to transparent at the rim (the default particle).
    static TexturePtr SoftCircle(int size = 32);
};

}  // namespace korvel
