#pragma once

#include "korvel/math/Math.h"

namespace korvel {

class Transform;

/// A collider's world frame as Bullet can hold it: a proper rotation and a scale along the object's own axes.
/// A mirror anywhere above the object (a negative determinant) shows up as a negative x scale of the un-mirrored
/// frame, so boxes, spheres and capsules keep their true size and tilt and meshes can be mirrored vertex by vertex.
struct ShapeFrame {
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};

    static ShapeFrame Of(const Transform& transform);
    static ShapeFrame Of(const glm::mat3& linear);
};

}  // namespace korvel
