#include "korvel/physics/ShapeFrame.h"

#include "korvel/core/Transform.h"

namespace korvel {

ShapeFrame ShapeFrame::Of(const Transform& transform) {
    const ShapeFrame frame = Of(glm::mat3(transform.localToWorldMatrix()));
    // A squashed-flat object has no axes to read; the hierarchy's rotation is the best guess left.
    if (frame.scale == Vector3(0.0f)) return ShapeFrame{transform.rotation(), frame.scale};
    return frame;
}

ShapeFrame ShapeFrame::Of(const glm::mat3& linear) {
    glm::mat3 axes = linear;
    // The determinant's sign says whether an odd number of mirrors sits above the object. Folding it into the x
    // axis leaves a proper rotation; composing the hierarchy's rotations alone would turn the frame the wrong way
    // wherever a mirror and a roll meet.
    const bool mirrored = glm::determinant(axes) < 0.0f;
    if (mirrored) axes[0] = -axes[0];
    const Vector3 lengths(glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2]));
    constexpr float tiny = 1e-12f;
    if (lengths.x < tiny || lengths.y < tiny || lengths.z < tiny) return ShapeFrame{Quaternion(1, 0, 0, 0), Vector3(0)};

    // Gram-Schmidt keeps the result a rotation even when rounding (or a sheared parent) bends the axes a little.
    const Vector3 x = axes[0] / lengths.x;
    const Vector3 y = glm::normalize(axes[1] - glm::dot(axes[1], x) * x);
    const Vector3 z = glm::cross(x, y);
    ShapeFrame frame;
    frame.rotation = glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
    frame.scale = Vector3(mirrored ? -lengths.x : lengths.x, lengths.y, lengths.z);
    return frame;
}

}  // namespace korvel
