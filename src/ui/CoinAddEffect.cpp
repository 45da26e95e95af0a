#include "ui/CoinAddEffect.h"

#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Camera.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiAnimator.h"
#include "racers/Player.h"
#include "vehicles/GameCamera.h"

namespace dashvale {

void CoinAddEffect::Update() {
    RefreshPosition();
    // A newer "+N" sent this one away; it is gone once its disappear clip has played out.
    if (korvel::UiAnimator* animator = anim.Get(); animator && animator->IsInState("Disappear") && !animator->isPlaying()) {
        Kill();
        return;
    }
    GameEffect::Update();
}

void CoinAddEffect::RefreshPosition() {
    korvel::RectTransform* rect = worldToCanvasRect.Get();
    const Player* player = The::player.Get();
    const GameCamera* gameCamera = The::camera.Get();
    if (!rect || !player || !gameCamera) return;
    const korvel::Camera* camera = gameCamera->GetComponentInChildren<korvel::Camera>(true);
    const korvel::Canvas* canvas = GetComponentInParent<korvel::Canvas>();
    if (!camera || !canvas) return;
    const korvel::Vector3 point = canvas->WorldToCanvas(*camera, player->transform()->position() + worldOffset);
    rect->anchorMin = korvel::Vector2(0.0f);
    rect->anchorMax = korvel::Vector2(0.0f);
    // Behind the camera the projection mirrors; park it off screen rather than show it in the wrong place.
    rect->anchoredPosition = point.z > 0.0f ? korvel::Vector2(point.x, point.y) : korvel::Vector2(-10000.0f);
}

void CoinAddEffect::VisitReferences(korvel::ReferenceVisitor& visit) {
    GameEffect::VisitReferences(visit);
    visit(anim);
    visit(worldToCanvasRect);
    visit(text);
    visit(icon);
    visit(canvasGroup);
}

}  // namespace dashvale
