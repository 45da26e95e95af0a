#include "content/rewards/TriggerCues.h"

#include <algorithm>

#include "korvel/core/GameObject.h"
#include "korvel/ui/UiAnimator.h"

namespace dashvale::content {

void TriggerCues::On(std::string_view trigger, std::vector<Step> steps) {
    cues_.push_back(Cue{korvel::UiAnimator::StringToHash(trigger), std::move(steps)});
}

void TriggerCues::Update() {
    korvel::UiAnimator* watched = animator.Get();
    if (!watched) return;
    for (const Cue& cue : cues_) {
        if (!watched->GetTrigger(cue.trigger)) continue;
        watched->ResetTrigger(cue.trigger);
        StartCoroutine(Run(cue));
    }
}

korvel::Routine TriggerCues::Run(const Cue& cue) {
    // The cue list is fixed once the layout is built, so the steps outlive the routine.
    for (const Step& step : cue.steps) {
        if (step.delay > 0.0f) co_await korvel::WaitForSeconds{step.delay};
        if (step.action) step.action();
    }
}

void TriggerCues::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(animator);
}

void ClipOnEnable::OnEnable() {
    // A trigger, not `Play`: an animator switched on for the first time takes its rest pose on its first frame,
    // and must take it before the clip moves the object.
    if (korvel::UiAnimator* clips = animator.Get()) clips->SetTrigger(clip);
    if (!events.empty()) StartCoroutine(Events());
}

korvel::Routine ClipOnEnable::Events() {
    float elapsed = 0.0f;
    for (const Event& event : events) {
        if (event.at > elapsed) {
            co_await korvel::WaitForSeconds{event.at - elapsed};
            elapsed = event.at;
        }
        if (event.action) event.action();
    }
}

void ClipOnEnable::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(animator);
}

void DeactivateAfterClip::LateUpdate() {
    const korvel::UiAnimator* clips = animator.Get();
    if (!clips || !clips->IsInState(clip)) {
        closing_ = false;
        return;
    }
    if (clips->isPlaying()) {
        closing_ = true;
        return;
    }
    // Only a close seen through to its end: a panel switched on again still holds the last one's pose.
    if (closing_) gameObject()->SetActive(false);
}

void DeactivateAfterClip::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(animator);
}

void ShowWhileBool::LateUpdate() {
    const korvel::UiAnimator* source = animator.Get();
    if (!source) return;
    const int value = source->GetBool(parameter) ? 1 : 0;
    if (value == last_) return;
    last_ = value;
    if (korvel::GameObject* shown = target.Get()) shown->SetActive(value == 1);
}

void ShowWhileBool::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(animator);
    visit(target);
}

}  // namespace dashvale::content
