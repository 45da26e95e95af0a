#pragma once

#include "korvel/math/Math.h"
#include "korvel/render/Bounds.h"

namespace korvel {

/// The six planes of a view, pointing inwards, taken from a view-projection matrix.
struct Frustum {
    Vector4 planes[6];

    static Frustum FromMatrix(const Matrix4& viewProjection);
    /// Conservative: false only when the box is wholly outside one plane.
    bool Intersects(const Bounds& box) const;
};

}  // namespace korvel
