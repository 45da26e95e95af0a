/*
 * A plain value rectangle kept as corner and size; edges, centre, point test and overlap are
 * computed from these when asked.
 */
#pragma once

#include <algorithm>

#include "korvel/math/Math.h"

namespace korvel {

/// An axis-aligned rectangle: `x`, `y` its bottom-left corner, in canvas units unless said otherwise.
struct UiRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    Vector2 min() const { return Vector2(x, y); }
    Vector2 max() const { return Vector2(x + width, y + height); }
    Vector2 center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
    bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    // Rectangles that do not meet give a size of zero, not a negative one: 0 to 10 with 20 to 30
    // gives x 20, width 0.
    UiRect Intersect(const UiRect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
        return UiRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

}  // namespace korvel
