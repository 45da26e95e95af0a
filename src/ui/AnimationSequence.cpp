/*
 * Plays a list of animator steps one after another as a coroutine, optionally hiding their objects
 * first. Delays add up: with 0.5 and 0.2 the second step fires 0.7 s after the start.
 */
#include "ui/AnimationSequence.h"

#include "korvel/core/GameObject.h"
#include "korvel/ui/UiAnimator.h"

namespace dashvale {

korvel::Routine AnimationSequence::StartAnimation() {
    if (turnOffObjectsAtStart) {
        for (const AnimationSequenceData& step : sequenceDatas) {
            if (korvel::UiAnimator* animator = step.animator.Get()) animator->gameObject()->SetActive(false);
        }
    }
    // The loop keeps a reference into sequenceDatas across the waits, so steps mustn't be added or
    // removed while it runs.
    for (const AnimationSequenceData& step : sequenceDatas) {
        co_await korvel::WaitForSeconds{step.delay};
        if (korvel::UiAnimator* animator = step.animator.Get()) {
            // Switched on before the trigger, as the object may have been hidden at the start.
            animator->gameObject()->SetActive(true);
            animator->SetTrigger(step.trigger);
        }
        // Called right after the trigger is set, without waiting for the clip to finish.
        step.endAction.Invoke();
    }
}

void AnimationSequence::VisitReferences(korvel::ReferenceVisitor& visit) {
    for (AnimationSequenceData& step : sequenceDatas) visit(step.animator);
}

}  // namespace dashvale
