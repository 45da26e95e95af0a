#include "world/TransitionLevelTitle.h"

#include "game/The.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Math.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/CanvasGroup.h"
#include "vehicles/GameCamera.h"

namespace dashvale {

float TransitionLevelTitle::OpacityAt(float cameraDistance) {
    return korvel::math::InverseLerp(FADE_NEAR, FADE_FAR, cameraDistance);
}

void TransitionLevelTitle::LateUpdate() {
    const GameCamera* camera = The::camera.Get();
    if (!camera) return;
    const korvel::Transform* eye = camera->transform();
    if (canvas) canvas->transform()->SetRotation(korvel::math::Euler(eye->eulerAngles().x, 0.0f, 0.0f));
    if (canvasGroup) {
        canvasGroup->alpha = OpacityAt(korvel::math::Distance(eye->position(), transform()->position()));
    }
}

void TransitionLevelTitle::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(canvasGroup);
    visit(canvas);
}

}  // namespace dashvale
