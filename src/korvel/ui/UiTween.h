#pragma once

#include <string>

#include "korvel/math/Math.h"

namespace korvel {

/// One procedural UI animation clip: scale, alpha and a position offset over a short time. The built-in clips
/// are the ones screens trigger by name; a screen may add its own.
struct UiTween {
    enum class Ease { Linear, OutCubic, InCubic, OutBack, InBack, Bump, Wave };
    /// How the pose changes with the eased time: from `*From` to `*To`. `Bump` goes out to the `To` values and
    /// back; `Wave` swings smoothly between them and repeats (looping clips).
    std::string name;
    float duration = 0.3f;  ///< s
    bool loop = false;
    Ease ease = Ease::OutCubic;
    float scaleFrom = 1.0f, scaleTo = 1.0f;
    float alphaFrom = 1.0f, alphaTo = 1.0f;
    Vector2 offsetFrom{0.0f}, offsetTo{0.0f};  ///< canvas units

    struct Pose {
        float scale = 1.0f;
        float alpha = 1.0f;
        Vector2 offset{0.0f};
    };
    /// The pose at `time` seconds since the clip started.
    Pose Evaluate(float time) const;
    static float Apply(Ease ease, float t);
};

}  // namespace korvel
