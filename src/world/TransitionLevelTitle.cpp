#include "world/TransitionLevelTitle.h"

#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Math.h"
#include "korvel/render/Camera.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiBuilder.h"
#include "ui/WorldPinnedBox.h"
#include "vehicles/GameCamera.h"

namespace dashvale {
namespace {

constexpr korvel::Vector2 BOX_SIZE{900.0f, 170.0f};  ///< canvas units at full scale
constexpr float TITLE_SIZE = 140.0f;
// Over a bright sky the letters need a dark rim to read; the gold says "reward" like the results screen does.
constexpr korvel::Color TITLE_COLOUR = korvel::Color(1.0f, 0.84f, 0.25f, 1.0f);
constexpr korvel::Color RIM = korvel::Color(0.08f, 0.05f, 0.15f, 0.95f);

}  // namespace

TransitionLevelTitle* TransitionLevelTitle::Build(korvel::Transform* parent, const korvel::Vector3& localPosition) {
    korvel::GameObject* object = parent->gameObject()->engine().CreateGameObject("TransitionLevelTitle", parent);
    object->transform()->SetLocalPosition(localPosition);
    auto* title = object->AddComponent<TransitionLevelTitle>();
    auto* drawn = object->AddComponent<korvel::Canvas>();
    drawn->sortingOrder = SORTING_ORDER;
    title->canvas = drawn;
    korvel::RectTransform* rect =
        korvel::UiBuilder::CreateRect(object->transform(), "Title", korvel::Vector2(0.0f), BOX_SIZE);
    rect->SetPivot(korvel::Vector2(0.5f));  // the title's middle sits on its world point
    auto* fade = rect->gameObject()->AddComponent<korvel::CanvasGroup>();
    // Steering drags pass straight through the title.
    fade->blocksRaycasts = false;
    fade->interactable = false;
    fade->alpha = 0.0f;  // until the first frame has measured the camera distance
    title->canvasGroup = fade;
    title->box = rect;
    korvel::Text* text = korvel::UiBuilder::CreateText(rect->transform(), "Text", TITLE, TITLE_SIZE,
                                                       korvel::Vector2(0.5f), BOX_SIZE);
    text->color = TITLE_COLOUR;
    text->wrap = false;
    text->outlineColor = RIM;
    text->outlineWidth = TITLE_SIZE * 0.08f;
    text->shadowOffset = korvel::Vector2(0.0f, -TITLE_SIZE * 0.06f);
    return title;
}

float TransitionLevelTitle::OpacityAt(float cameraDistance) {
    return korvel::math::InverseLerp(FADE_NEAR, FADE_FAR, cameraDistance);
}

void TransitionLevelTitle::LateUpdate() {
    // The game's chase camera when there is one; a scene without it (the fly-through) has its own camera.
    if (!viewer_) {
        const GameCamera* gameCamera = The::camera.Get();
        viewer_ = gameCamera ? gameCamera->GetComponent<korvel::Camera>()
                             : engine().FindObjectOfType<korvel::Camera>();
    }
    const korvel::Camera* camera = viewer_.Get();
    if (!camera) return;
    const korvel::Transform* eye = camera->transform();
    if (canvas) canvas->transform()->SetRotation(korvel::math::Euler(eye->eulerAngles().x, 0.0f, 0.0f));
    if (canvasGroup) {
        canvasGroup->alpha = OpacityAt(korvel::math::Distance(eye->position(), transform()->position()));
    }
    if (canvas && box) {
        WorldPinnedBox{worldHeight, BOX_SIZE.y, 0.3f, 1.0f}.Place(*canvas, *camera, *box, transform()->position());
    }
}

void TransitionLevelTitle::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(canvasGroup);
    visit(canvas);
    visit(box);
    visit(viewer_);
}

}  // namespace dashvale
