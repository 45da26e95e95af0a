/*
 * Shows the keys held in the save as filled slots and flies a newly collected key into its slot.
 * KeyAddAnimation turns the pickup position into a point about the canvas centre, copies the flyer
 * template under the counter and starts KeyAddSequence, which moves it frame by frame and then
 * refreshes the slots. When no flight is possible, the slots are refreshed at once. The key count
 * is only read here, so the caller must update the save for the new key to stay filled.
 */
#include "ui/KeysUI.h"

#include <algorithm>
#include <cmath>

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "korvel/render/Camera.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "save/Var.h"
#include "services/GameEffect.h"
#include "ui/KeyIndicator.h"
#include "vehicles/GameCamera.h"

namespace dashvale {

void KeysUI::Start() { RefreshKeys(); }

void KeysUI::Show() {
    gameObject()->SetActive(true);
    if (animator) animator->ResetPose();  // a hide clip would otherwise hold it faded
    RefreshKeys();
}

void KeysUI::Hide(bool useAnimation) {
    if (!useAnimation || !animator) {
        gameObject()->SetActive(false);
        return;
    }
    // A counter already out of sight has nothing to animate, so neither the clip nor the wait is
    // started.
    if (!gameObject()->activeInHierarchy()) return;
    animator->SetTrigger(HIDE_TRIGGER);
    StartCoroutine(HideAfterAnimation());
}

korvel::Routine KeysUI::HideAfterAnimation() {
    co_await korvel::WaitForSeconds{HIDE_TIME};
    gameObject()->SetActive(false);
}

void KeysUI::ShowKeys() { RefreshKeys(); }

void KeysUI::RefreshKeys() {
    const int held = Var::gameSaveData.keyCount;
    for (std::size_t i = 0; i < keyIndicators.size(); ++i) {
        // With 2 keys held, slots 0 and 1 are filled and slot 2 is empty. Despite its name, the
        // call shows the filled key when given true.
        if (KeyIndicator* slot = keyIndicators[i].Get()) slot->SetInstaInactive(static_cast<int>(i) < held);
    }
}

const korvel::Canvas* KeysUI::OwnCanvas() const { return GetComponentInParent<korvel::Canvas>(); }

bool KeysUI::CanvasPoint(const korvel::Vector3& position, bool worldSpace, korvel::Vector2& point) const {
    const korvel::Canvas* canvas = OwnCanvas();
    if (!canvas) return false;
    const korvel::Vector2 size = canvas->size();
    if (!worldSpace) {
        // Moves the origin from the viewport's corner to the canvas centre: on a canvas 1000 wide,
        // x = 0.75 gives 750 - 500 = 250.
        point = korvel::Vector2(position.x * size.x - size.x * 0.5f, position.y * size.y - size.y * 0.5f);
        return true;
    }
    const GameCamera* gameCamera = The::camera.Get();
    const korvel::Camera* camera = gameCamera ? gameCamera->GetComponentInChildren<korvel::Camera>(true) : nullptr;
    if (!camera) return false;
    const korvel::Vector3 onCanvas = canvas->WorldToCanvas(*camera, position);
    // Behind the camera the projection mirrors: such a point has no place on the screen.
    if (onCanvas.z <= 0.0f) return false;
    point = korvel::Vector2(onCanvas.x, onCanvas.y) - size * 0.5f;
    return true;
}

// Converts a canvas point into an offset from the counter's own middle, undoing the counter's
// scale. With the point at x = 300, the middle at 100 and a scale of 2, the child's anchored x is
// 100.
void KeysUI::PlaceChild(korvel::RectTransform& child, const korvel::Vector2& point) const {
    const korvel::Canvas* canvas = OwnCanvas();
    const auto* own = GetComponent<korvel::RectTransform>();
    if (!canvas || !own) return;
    // The counter's middle as the canvas last laid it out, about the canvas centre.
    const korvel::Vector2 middle = own->rect().center() - canvas->size() * 0.5f;
    // The lower limit keeps the division below finite while the counter is scaled to zero.
    const korvel::Vector2 scale = glm::max(own->drawScale(), korvel::Vector2(1.0e-3f));
    child.SetAnchors(korvel::Vector2(0.5f), korvel::Vector2(0.5f));
    child.SetAnchoredPosition((point - middle) / scale);
    child.transform()->SetLocalPosition(korvel::Vector3(0.0f));
}

// Needs a keyID within the list, which KeyAddAnimation ensures by clamping. A slot without a
// rectangle yields the canvas centre.
korvel::Vector2 KeysUI::SlotPoint(int keyID) const {
    const korvel::Canvas* canvas = OwnCanvas();
    const KeyIndicator* slot = keyIndicators[static_cast<std::size_t>(keyID)].Get();
    const auto* rect = slot ? slot->GetComponent<korvel::RectTransform>() : nullptr;
    if (!canvas || !rect) return korvel::Vector2(0.0f);
    return rect->rect().center() - canvas->size() * 0.5f;
}

korvel::Vector2 KeysUI::FlightPoint(const korvel::Vector2& start, const korvel::Vector2& target, float side, float bulge,
                                    float t) {
    const float eased = korvel::math::SmoothStep(0.0f, 1.0f, t);
    // Progress along the line is eased while the bow follows plain t. At t = 0.25 the key has
    // covered about 0.16 of the line, and a bulge of 200 pushes it about 141 sideways. The sine
    // vanishes at both ends, so the path starts at start and ends at target.
    return korvel::math::Lerp(start, target, eased) + korvel::Vector2(side * bulge * std::sin(korvel::math::Pi * t), 0.0f);
}

void KeysUI::KeyAddAnimation(const korvel::Vector3& position, int keyID, bool worldSpace) {
    // Must come before the clamping: with no slots the upper limit would be -1, below the lower
    // one, which std::clamp does not allow.
    if (keyIndicators.empty()) return;
    const int slots = static_cast<int>(keyIndicators.size());
    if (keyID < 0 || keyID >= slots) {
        korvel::Log::Warning("Key slot ", keyID, " does not exist; the key flies to slot ", std::clamp(keyID, 0, slots - 1));
        keyID = std::clamp(keyID, 0, slots - 1);
    }
    const ResourceManager* resources = The::resources.Get();
    const GameEffect* flyerTemplate = resources ? resources->templates.KeyUI.Get() : nullptr;
    korvel::Vector2 start(0.0f);
    // Hidden (the bonus level), without the flying key or out of sight: the key simply joins its slot.
    if (!gameObject()->activeInHierarchy() || !flyerTemplate || !CanvasPoint(position, worldSpace, start)) {
        RefreshKeys();
        return;
    }
    // Made a child of the counter, because PlaceChild works out offsets from the counter's
    // rectangle.
    GameEffect* flyer = engine().Instantiate(flyerTemplate, transform());
    flyer->gameObject()->SetActive(true);
    if (auto* rect = flyer->GetComponent<korvel::RectTransform>()) PlaceChild(*rect, start);
    StartCoroutine(KeyAddSequence(flyer, start, keyID));
}

// Parameters are taken by value because the coroutine outlives the call that starts it; the Ref
// lets it notice a flyer destroyed in the meantime.
korvel::Routine KeysUI::KeyAddSequence(korvel::Ref<GameEffect> flyer, korvel::Vector2 start, int keyID) {
    co_await korvel::WaitForSeconds{FLIGHT_DELAY};
    const float flightTime = korvel::Random::Range(FLIGHT_TIME_MIN, FLIGHT_TIME_MAX);
    // Bows towards the middle of the screen: a key starting left of centre swings right, and one
    // from the right swings left.
    const float side = start.x <= 0.0f ? 1.0f : -1.0f;
    const float bulge = korvel::Random::Range(FLIGHT_BULGE_MIN, FLIGHT_BULGE_MAX);
    for (float t = 0.0f; t < 1.0f;) {
        // Capped at 1 so that a long frame still ends exactly on the slot instead of beyond it.
        t = std::min(1.0f, t + korvel::Time::deltaTime / flightTime);
        GameEffect* flying = flyer.Get();
        auto* rect = flying ? flying->GetComponent<korvel::RectTransform>() : nullptr;
        // Losing the flyer ends only the flight; the key is still counted in below.
        if (!rect) break;
        // The slot is asked each frame: the counter may still be settling into its place.
        PlaceChild(*rect, FlightPoint(start, SlotPoint(keyID), side, bulge, t));
        if (t >= 1.0f) break;
        co_await korvel::NextFrame{};
    }
    if (GameEffect* landed = flyer.Get()) engine().Destroy(landed->gameObject());
    // Must run before Collect: the refresh resets each slot's pose and would cut off the collect
    // clip.
    RefreshKeys();
    if (KeyIndicator* slot = keyIndicators[static_cast<std::size_t>(keyID)].Get()) slot->Collect();
}

void KeysUI::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(animator);
    visit(keysHolder);
    // The whole list is handed over, so slots added to it need no further line here.
    visit(keyIndicators);
}

}  // namespace dashvale
