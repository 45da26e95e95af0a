#pragma once

#include <vector>

#include "korvel/render/Color.h"

namespace korvel {

struct GradientColorKey {
    Color color;
    float time = 0.0f;  ///< 0..1 along the gradient
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  ///< 0..1 along the gradient
};

/// Colour and alpha along 0..1, kept as separate key lists so a fade can rewrite the alphas and keep the
/// colours. The keys may be in any order and may share times: evaluation sorts nothing and never fails.
class Gradient {
public:
    enum class Mode { Blend, Fixed };

    Gradient();  ///< white, opaque
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    Color Evaluate(float time) const;

    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    Mode mode = Mode::Blend;
};

}  // namespace korvel
