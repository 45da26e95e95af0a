#include "korvel/render/Bounds.h"

#include <cmath>

namespace korvel {

void Bounds::Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    // The extents of a transformed box are the absolute matrix times the extents (Arvo's method).
    const Vector3 c = Vector3(matrix * Vector4(center, 1.0f));
    Vector3 e(0.0f);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) e[row] += std::fabs(matrix[column][row]) * extents[column];
    }
    return Bounds{c, e};
}

}  // namespace korvel
