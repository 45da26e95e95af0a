#pragma once

#include "korvel/core/Component.h"

namespace dashvale {

/// Bends the world down with distance from the camera, through the shaders' "_WorldCurvature".
class CurvedWorld : public korvel::Component {
public:
    float curvature = 0.0003f;  ///< per world unit: a vertex drops by curvature × distance²

    void Awake() override;
};

}  // namespace dashvale
