/*
 * Converts points between world, viewport and pixel coordinates for a perspective camera. The
 * matrices are rebuilt on each call from the transform and the public fields, so there is no
 * cached state to refresh. The screen conversions wrap the viewport ones and differ only by the
 * pixel size.
 */
#include "korvel/render/Camera.h"

#include <cmath>

#include "korvel/core/Transform.h"
#include "korvel/render/RenderSystem.h"

namespace korvel {

// The system_ pointer is left out, so a copy starts unregistered and joins a render system through
// its own OnEnable.
Camera::Camera(const Camera& other)
    : Component(other),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      backgroundColor(other.backgroundColor),
      depth(other.depth),
      pixelWidth_(other.pixelWidth_),
      pixelHeight_(other.pixelHeight_) {}

float Camera::aspect() const {
    return pixelHeight_ > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_) : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    // The camera's own scale never squashes the view.
    return glm::inverse(math::TRS(transform()->position(), transform()->rotation(), Vector3(1.0f)));
}

Matrix4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * math::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(position, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    // On the camera's own plane w is zero, so the viewport centre stands in for an undefined
    // division. Behind the camera w is negative and x and y come out mirrored; callers must check
    // z.
    if (std::fabs(clip.w) < 1e-12f) return Vector3(0.5f, 0.5f, view.z);
    return Vector3(clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, view.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    const Vector3 v = WorldToViewportPoint(position);
    return Vector3(v.x * static_cast<float>(pixelWidth_), v.y * static_cast<float>(pixelHeight_), v.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Half the view's height at distance z: 60 degrees at z = 10 gives about 5.77, so viewport y =
    // 1 lies 5.77 above the axis.
    const float halfHeight = std::tan(fieldOfView * 0.5f * math::Deg2Rad) * viewport.z;
    const Vector3 local((viewport.x * 2.0f - 1.0f) * halfHeight * aspect(), (viewport.y * 2.0f - 1.0f) * halfHeight,
                        viewport.z);
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(Vector3(screen.x / static_cast<float>(pixelWidth_),
                                        screen.y / static_cast<float>(pixelHeight_), screen.z));
}

void Camera::OnEnable() {
    if (RenderSystem* system = RenderSystem::Of(engine())) system->Add(this);
}

void Camera::OnDisable() {
    if (system_) system_->Remove(this);
}

}  // namespace korvel
