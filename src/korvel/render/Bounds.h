#pragma once

#include "korvel/math/Math.h"

namespace korvel {

/// Axis-aligned box by centre and half-size.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    bool Contains(const Vector3& point) const;
    /// The box around this one after `matrix` (rotation, scale and translation).
    Bounds Transformed(const Matrix4& matrix) const;
};

}  // namespace korvel
