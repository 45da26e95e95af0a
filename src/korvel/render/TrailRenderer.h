#pragma once

#include <vector>

#include "korvel/math/Curves.h"
#include "korvel/render/Gradient.h"
#include "korvel/render/Renderer.h"

namespace korvel {

/// A camera-facing ribbon behind a moving object. Every frame (after the `Update`s) the object's position
/// becomes the ribbon's head; a point is kept whenever the head has moved `minVertexDistance` from the last
/// kept one, and each kept point lives `time` seconds. Along the ribbon, 0 at the head and 1 at the oldest
/// point, `colorGradient` gives colour and alpha and `widthCurve` × `widthMultiplier` the width.
/// Points are kept with or without a window. Hiding the object hides the ribbon; showing it again starts a
/// fresh one at the object.
class TrailRenderer final : public Renderer {
public:
    TrailRenderer();
    TrailRenderer(const TrailRenderer& other) = default;

    float time = 5.0f;  ///< s a point lives
    float widthMultiplier = 1.0f;
    AnimationCurve widthCurve;  ///< over 0..1; empty = 1
    Gradient colorGradient;
    float minVertexDistance = 0.1f;
    bool emitting = true;  ///< false: no new points; the old ones age out

    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    /// Oldest first; the last one is the head.
    Vector3 GetPosition(int index) const { return points_[static_cast<std::size_t>(index)].position; }
    /// Advances by `seconds`, as a frame would; `LateUpdate` calls it with the frame time.
    void Advance(float seconds);

    Bounds bounds() const override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    friend class RenderSystem;
    struct Point {
        Vector3 position;
        float age = 0.0f;  ///< s
    };
    std::vector<Point> points_;  ///< oldest first; the last is the head, which follows the object
};

}  // namespace korvel
