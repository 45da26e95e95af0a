/*
 * Extracts the clip planes of a view-projection matrix and tests boxes against them, so that what
 * cannot be seen can be skipped.
 */
#include "korvel/render/Frustum.h"

#include <cmath>

namespace korvel {

Frustum Frustum::FromMatrix(const Matrix4& m) {
    // Gribb and Hartmann: each plane is the fourth row plus or minus another row of the matrix.
    const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    f.planes[0] = row3 + row0;
    f.planes[1] = row3 - row0;
    f.planes[2] = row3 + row1;
    f.planes[3] = row3 - row1;
    f.planes[4] = row3 + row2;
    f.planes[5] = row3 - row2;
    for (Vector4& p : f.planes) {
        // Scaling by the normal's length turns a plane's dot product into a true distance.
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (length > 0.0f) p /= length;
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        // The box's half-size along the plane's normal. A centre 3 units outside with reach 2
        // gives -1, so even the nearest corner is outside.
        const float reach = std::fabs(n.x) * box.extents.x + std::fabs(n.y) * box.extents.y + std::fabs(n.z) * box.extents.z;
        if (glm::dot(n, box.center) + p.w + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace korvel
