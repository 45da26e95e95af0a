/*
 * Gives the elements of a shop grid their shared behaviour: finding their own components, playing
 * the show and hide triggers, and taking a position. `Rect` and `Animator` fill an empty reference
 * on first use and keep it, and a missing component is skipped.
 */
#include "shop/ShopElement.h"

#include "korvel/core/GameObject.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"

namespace dashvale {

korvel::RectTransform* ShopElement::Rect() {
    if (!rectTransform) rectTransform = GetComponent<korvel::RectTransform>();
    return rectTransform.Get();
}

korvel::UiAnimator* ShopElement::Animator() {
    if (!animator) animator = GetComponent<korvel::UiAnimator>();
    return animator.Get();
}

void ShopElement::Appear() {
    gameObject()->SetActive(true);
    if (korvel::UiAnimator* clips = Animator()) clips->SetTrigger(APPEAR_TRIGGER);
}

void ShopElement::Disappear() {
    // Only the trigger is set; the object stays active.
    if (korvel::UiAnimator* clips = Animator()) clips->SetTrigger(DISAPPEAR_TRIGGER);
}

void ShopElement::SetPosition(const korvel::Vector2& centerOffset, const korvel::Vector2& offset,
                              const korvel::Vector2& gapOffset) {
    // With a centre x of 0, an offset of 100 and a gap of 10, the element lands at x = 90.
    if (korvel::RectTransform* rect = Rect()) rect->SetAnchoredPosition(centerOffset + offset - gapOffset);
}

void ShopElement::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(rectTransform);
    visit(titleText);
    visit(animator);
}

}  // namespace dashvale
