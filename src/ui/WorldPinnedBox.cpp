/*
 * Projects a world point onto the canvas, then hides the box or moves and scales it to match the
 * point's depth.
 */
#include "ui/WorldPinnedBox.h"

#include <cmath>

#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Camera.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"

namespace dashvale {

bool WorldPinnedBox::Place(const korvel::Canvas& canvas, const korvel::Camera& camera, korvel::RectTransform& box,
                           const korvel::Vector3& world) const {
    const korvel::Vector3 onCanvas = canvas.WorldToCanvas(camera, world);
    // Requiring a depth beyond the near plane also keeps tiny depths out of the division below.
    const bool inFront = onCanvas.z > camera.nearClipPlane;
    if (box.gameObject()->activeSelf() != inFront) box.gameObject()->SetActive(inFront);
    if (!inFront) return false;
    box.SetAnchoredPosition(korvel::Vector2(onCanvas.x, onCanvas.y));
    const float halfView = std::tan(camera.fieldOfView * 0.5f * korvel::math::Deg2Rad);
    // At depth z the view is 2 * z * halfView world units tall. With a 90 degree view (halfView
    // 1), a canvas 2000 high and depth 20, that is 50 canvas units per world unit; 2.6 world units
    // need 130, so a 150-unit box is scaled to about 0.87.
    const float unitsPerWorldUnit = canvas.size().y / (2.0f * onCanvas.z * halfView);
    const float scale = korvel::math::Clamp(worldHeight * unitsPerWorldUnit / boxHeight, minScale, maxScale);
    box.transform()->SetLocalScale(korvel::Vector3(scale, scale, 1.0f));
    return true;
}

}  // namespace dashvale
