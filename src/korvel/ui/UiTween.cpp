/*
 * Evaluate turns elapsed seconds into a phase from 0 to 1, eases it through Apply and blends
 * scale, alpha and offset by the result.
 */
#include "korvel/ui/UiTween.h"

#include <algorithm>
#include <cmath>

namespace korvel {

float UiTween::Apply(Ease ease, float t) {
    constexpr float back = 1.70158f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InCubic: return t * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (back + 1.0f) * u * u * u + back * u * u;
        }
        case Ease::InBack: return (back + 1.0f) * t * t * t - back * t * t;
        case Ease::Bump: return std::sin(t * math::Pi);
        case Ease::Wave: return 0.5f - 0.5f * std::cos(t * 2.0f * math::Pi);
    }
    return t;
}

UiTween::Pose UiTween::Evaluate(float time) const {
    float t = duration > 0.0f ? time / duration : 1.0f;
    // A looping clip of 0.3 s at 0.75 s has t = 2.5, which wraps to 0.5.
    t = loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    const float k = Apply(ease, t);
    Pose pose;
    pose.scale = scaleFrom + (scaleTo - scaleFrom) * k;
    // The back easings leave the range 0 to 1; alpha is held, scale and offset may overshoot.
    pose.alpha = std::clamp(alphaFrom + (alphaTo - alphaFrom) * k, 0.0f, 1.0f);
    pose.offset = offsetFrom + (offsetTo - offsetFrom) * k;
    return pose;
}

}  // namespace korvel
