/*
 * Passes the sequence's bar and fade changes on to the screen's widgets, after the base class has
 * stored the fill or logged the trigger.
 */
#include "startup/LoadingUI.h"

#include "korvel/ui/Image.h"
#include "korvel/ui/UiAnimator.h"

namespace dashvale {

void LoadingUI::VisitReferences(korvel::ReferenceVisitor& visit) {
    LoadingSequence::VisitReferences(visit);
    visit(fadeAnimator);
    visit(loadingBar);
}

void LoadingUI::SetLoadingBarFill(float fill) {
    LoadingSequence::SetLoadingBarFill(fill);
    // An unset bar is skipped, so the sequence runs on without one.
    if (korvel::Image* bar = loadingBar.Get()) bar->fillAmount = fill;
}

void LoadingUI::TriggerFade(std::string_view trigger) {
    LoadingSequence::TriggerFade(trigger);
    if (korvel::UiAnimator* fade = fadeAnimator.Get()) fade->SetTrigger(trigger);
}

}  // namespace dashvale
