/*
 * Pointer callbacks set a pressed flag, and the per-frame update eases one look value towards it,
 * from which both the scale and the tint follow. The click action runs separately from that
 * animation.
 */
#include "korvel/ui/Button.h"

#include <algorithm>

#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiGraphic.h"

namespace korvel {

void Button::VisitReferences(ReferenceVisitor& visit) {
    UiBehaviour::VisitReferences(visit);
    visit(targetGraphic);
}

UiGraphic* Button::Target() const {
    if (UiGraphic* target = targetGraphic.Get()) return target;
    return gameObject()->GetComponent<UiGraphic>();
}

void Button::OnPointerDown(const PointerEventData&) { pressed_ = true; }

void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData&) {
    if (interactable) onClick.Invoke();
}

// Resets at once instead of fading, so a button switched off mid-press does not come back dipped.
void Button::OnDisable() {
    pressed_ = false;
    look_ = 0.0f;
    if (auto* rect = gameObject()->GetComponent<RectTransform>()) rect->SetFeedbackScale(1.0f);
}

void Button::Update() {
    // With a fade of 0.08 s, a 0.016 s frame moves the look by 0.2, so a full change takes five
    // frames.
    const float step = fadeDuration > 0.0f ? Time::unscaledDeltaTime / fadeDuration : 1.0f;
    look_ = std::clamp(look_ + (pressed_ && interactable ? step : -step), 0.0f, 1.0f);
    if (auto* rect = gameObject()->GetComponent<RectTransform>()) rect->SetFeedbackScale(1.0f + (pressedScale - 1.0f) * look_);
    if (UiGraphic* target = Target()) {
        target->tint = interactable ? Color::Lerp(normalColor, pressedColor, look_) : disabledColor;
    }
}

}  // namespace korvel
