/*
 * Reprojects a stored world point through the game camera, at once when the point is set and again
 * in each `LateUpdate`, so the rectangle follows as the camera moves.
 */
#include "ui/WorldToCanvasRect.h"

#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/render/Camera.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "vehicles/GameCamera.h"

namespace dashvale {

void WorldToCanvasRect::SetWorldPosition(const korvel::Vector3& point) {
    worldPosition = point;
    Place();
}

void WorldToCanvasRect::Place() {
    auto* rect = GetComponent<korvel::RectTransform>();
    const GameCamera* gameCamera = The::camera.Get();
    const korvel::Canvas* canvas = GetComponentInParent<korvel::Canvas>();
    // Without a rectangle, game camera or parent canvas the placement is skipped, and the stored
    // point is tried again next frame.
    if (!rect || !gameCamera || !canvas) return;
    const korvel::Camera* lens = gameCamera->camera.Get();
    if (!lens) lens = gameCamera->GetComponentInChildren<korvel::Camera>(true);
    if (!lens) return;
    const korvel::Vector3 point = canvas->WorldToCanvas(*lens, worldPosition);
    // Both anchors sit at the parent's (0, 0) corner, so the anchored position is an offset from
    // that corner whatever anchors were set before.
    rect->SetAnchorMin(korvel::Vector2(0.0f));
    rect->SetAnchorMax(korvel::Vector2(0.0f));
    rect->SetAnchoredPosition(point.z > 0.0f ? korvel::Vector2(point.x, point.y) : korvel::Vector2(OFF_SCREEN));
}

void WorldToCanvasRect::LateUpdate() { Place(); }

}  // namespace dashvale
