#pragma once

#include "korvel/core/Component.h"
#include "korvel/math/Math.h"
#include "korvel/render/Color.h"

namespace korvel {

class RenderSystem;

/// A perspective camera looking along its object's forward (+z) axis. The render system draws through the
/// main camera: the first active one tagged "MainCamera", else the first active one.
///
/// Screen points are in pixels from the bottom-left corner (as the pointer position is); viewport points run
/// 0..1 over the same area; z of either is the distance in front of the camera.
class Camera final : public Component {
public:
    float fieldOfView = 60.0f;   ///< degrees, vertical
    float nearClipPlane = 0.3f;  ///< world units
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color::FromHex(0x6BAEED);  ///< shown where there is no sky texture
    float depth = 0.0f;  ///< among several main-camera candidates, the lowest depth wins

    Camera() = default;
    Camera(const Camera& other);

    /// Width over height of the drawing surface; set by the render system every frame.
    float aspect() const;
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;  ///< left-handed, depth -1..1

    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    RenderSystem* system_ = nullptr;
    int pixelWidth_ = 540;
    int pixelHeight_ = 960;
};

}  // namespace korvel
