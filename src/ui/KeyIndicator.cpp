/*
 * Switches one key slot between empty and filled, either through animator triggers or at once, and
 * plays the counting sound when a key is collected.
 */
#include "ui/KeyIndicator.h"

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "services/Audio.h"

namespace dashvale {

void KeyIndicator::SetActive() {
    if (korvel::GameObject* key = active.Get()) key->SetActive(true);
    Fire(ACTIVE_TRIGGER);
}

void KeyIndicator::SetInactive() { Fire(DISSAPEAR_TRIGGER); }

void KeyIndicator::SetInstaInactive(bool isActive) {
    if (korvel::GameObject* slot = inActive.Get()) slot->SetActive(true);
    if (korvel::GameObject* key = active.Get()) key->SetActive(isActive);
    // Clears whatever pose an unfinished clip left, so the idle trigger below starts from a clean
    // state.
    if (korvel::UiAnimator* clips = animator.Get()) clips->ResetPose();
    if (!isActive) Fire(INACTIVE_IDLE_TRIGGER);
}

void KeyIndicator::Collect() {
    // SetInstaInactive may have left the filled key off, so it is switched on before its clip is
    // triggered.
    if (korvel::GameObject* key = active.Get()) key->SetActive(true);
    Fire(COLLECT_TRIGGER);
    if (const ResourceManager* resources = The::resources.Get()) Audio::PlayClip(resources->sounds.countChestKey);
}

void KeyIndicator::Fire(int trigger) {
    if (korvel::UiAnimator* clips = animator.Get()) clips->SetTrigger(trigger);
}

void KeyIndicator::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(active);
    visit(inActive);
    visit(animator);
}

}  // namespace dashvale
