#include "ui/KeyIndicator.h"

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/ui/UiAnimator.h"
#include "services/Audio.h"

namespace dashvale {

const int KeyIndicator::ACTIVE_TRIGGER = korvel::UiAnimator::StringToHash("Active");
const int KeyIndicator::DISSAPEAR_TRIGGER = korvel::UiAnimator::StringToHash("Dissapear");
const int KeyIndicator::INACTIVE_IDLE_TRIGGER = korvel::UiAnimator::StringToHash("InactiveIdle");
const int KeyIndicator::COLLECT_TRIGGER = korvel::UiAnimator::StringToHash("Collect");

void KeyIndicator::SetActive() {
    if (korvel::GameObject* key = active.Get()) key->SetActive(true);
    if (korvel::UiAnimator* anim = animator.Get()) {
        anim->ResetPose();  // whatever it was sent away with before
        anim->SetTrigger(ACTIVE_TRIGGER);
    }
}

void KeyIndicator::SetInactive() {
    if (korvel::UiAnimator* anim = animator.Get()) anim->SetTrigger(DISSAPEAR_TRIGGER);
}

void KeyIndicator::SetInstaInactive(bool isActive) {
    if (korvel::GameObject* slot = inActive.Get()) slot->SetActive(true);
    if (korvel::GameObject* key = active.Get()) key->SetActive(isActive);
    korvel::UiAnimator* anim = animator.Get();
    if (!anim) return;
    anim->ResetPose();
    if (!isActive) anim->SetTrigger(INACTIVE_IDLE_TRIGGER);
}

void KeyIndicator::Collect() {
    if (korvel::UiAnimator* anim = animator.Get()) anim->SetTrigger(COLLECT_TRIGGER);
    if (const ResourceManager* resources = The::resources.Get()) Audio::PlayClip(resources->sounds.countChestKey, 1.0f, 1.0f);
}

void KeyIndicator::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(active);
    visit(inActive);
    visit(animator);
}

}  // namespace dashvale
