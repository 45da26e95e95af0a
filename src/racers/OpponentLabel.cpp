/*
 * Builds an opponent's floating label in code and pins it to the screen each frame. Build hangs a
 * canvas object under the given parent, adds a box with a fade group and two rimmed texts, and
 * stores references to them on the component. The owner moves the object through the world and
 * sets the group's alpha, while LateUpdate turns the object's position into the box's place and
 * size through WorldPinnedBox.
 */
#include "racers/OpponentLabel.h"

#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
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

constexpr korvel::Vector2 BOX_SIZE{420.0f, 150.0f};  ///< canvas units at full scale
constexpr float PLACE_SIZE = 76.0f;
constexpr float NAME_SIZE = 46.0f;
constexpr korvel::Color RIM = korvel::Color(0.05f, 0.06f, 0.12f, 0.95f);

korvel::Text* RimmedText(korvel::Transform* parent, const char* name, float size, korvel::Vector2 anchor,
                         korvel::Color colour) {
    // Each text is 1.2 times its font size high: 91.2 units for the place and 55.2 for the name,
    // 146.4 together, which fits the box's 150.
    korvel::Text* text = korvel::UiBuilder::CreateText(parent, name, "", size, anchor,
                                                       korvel::Vector2(BOX_SIZE.x, size * 1.2f));
    text->color = colour;
    text->wrap = false;
    text->outlineColor = RIM;
    text->outlineWidth = size * 0.09f;  // thick enough to read as bold over a bright pipe
    text->shadowOffset = korvel::Vector2(0.0f, -size * 0.07f);
    return text;
}

}  // namespace

// `parent` must not be null, since the engine is reached through its object. Only the place takes
// `placeColor`.
OpponentLabel* OpponentLabel::Build(korvel::Transform* parent, korvel::Color placeColor) {
    korvel::GameObject* object = parent->gameObject()->engine().CreateGameObject("RacePlaceCanvas", parent);
    auto* canvas = object->AddComponent<korvel::Canvas>();
    canvas->sortingOrder = SORTING_ORDER;
    canvas->pictureOnly = true;  // the label is only looked at: steering drags pass straight through it
    auto* label = object->AddComponent<OpponentLabel>();
    korvel::RectTransform* rect =
        korvel::UiBuilder::CreateRect(object->transform(), "Label", korvel::Vector2(0.0f), BOX_SIZE);
    rect->SetPivot(korvel::Vector2(0.5f, 0.0f));  // the anchor point sits under the label's middle
    auto* fade = rect->gameObject()->AddComponent<korvel::CanvasGroup>();
    // Steering drags pass straight through the label.
    fade->blocksRaycasts = false;
    fade->interactable = false;
    label->box = rect;
    label->group = fade;
    // The place is anchored to the box's top edge and the name to its bottom, so the two stay
    // apart.
    label->placeText = RimmedText(rect->transform(), "Place", PLACE_SIZE, korvel::Vector2(0.5f, 1.0f), placeColor);
    label->nameText = RimmedText(rect->transform(), "Name", NAME_SIZE, korvel::Vector2(0.5f, 0.0f),
                                 korvel::Color::white());
    return label;
}

void OpponentLabel::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(box);
    visit(group);
    visit(placeText);
    visit(nameText);
}

void OpponentLabel::LateUpdate() {
    korvel::RectTransform* moved = box.Get();
    const korvel::Canvas* canvas = GetComponent<korvel::Canvas>();
    const GameCamera* gameCamera = The::camera.Get();
    const korvel::Camera* camera = gameCamera ? gameCamera->GetComponent<korvel::Camera>() : nullptr;
    // Without a box, canvas or game camera, this frame leaves the label where it was.
    if (!moved || !canvas || !camera) return;
    WorldPinnedBox{worldHeight, BOX_SIZE.y, minScale, maxScale}.Place(*canvas, *camera, *moved,
                                                                     transform()->position());
}

}  // namespace dashvale
