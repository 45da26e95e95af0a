/*
 * Switches one chest between its closed and its revealed look and passes taps on to the screen.
 * SetUp puts it back to closed and Reveal swaps in the content, while the decision to open lies
 * with the ChestGameScreen found among its parents. Missing parts are skipped one by one, so a
 * partly wired chest still works with what it has.
 */
#include "ui/ChestButton.h"

#include "korvel/core/GameObject.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"
#include "ui/ChestGameScreen.h"

namespace dashvale {

void ChestButton::SetUp() {
    opened = false;
    for (korvel::GameObject* part : {prizeObject.Get(), rewards.currency.Get()}) {
        if (part) part->SetActive(false);
    }
    if (korvel::Image* preview = rewards.bestItemPreview.Get()) preview->gameObject()->SetActive(false);
    if (korvel::GameObject* chest = chestObject.Get()) chest->SetActive(true);
    // Comes after the chest is switched on, so the pose is reset on an active object.
    if (korvel::UiAnimator* clips = chestAnimator.Get()) clips->ResetPose();
}

void ChestButton::OpenChestButton() {
    // Passes itself along so the screen knows which chest was tapped; without a screen above, the
    // tap does nothing.
    if (ChestGameScreen* screen = GetComponentInParent<ChestGameScreen>()) screen->TryOpenChest(*this);
}

// Expects a hashed trigger such as OPEN_ID, not a name.
void ChestButton::Play(int trigger) {
    if (korvel::UiAnimator* clips = chestAnimator.Get()) clips->SetTrigger(trigger);
}

// Changes only what is visible; the opened flag is left to the caller.
void ChestButton::Reveal() {
    // The content carries the open chest; the closed one goes.
    if (korvel::GameObject* chest = chestObject.Get()) chest->SetActive(false);
    if (korvel::GameObject* content = prizeObject.Get()) content->SetActive(true);
    if (korvel::UiAnimator* clips = prizeAnimator.Get()) clips->SetTrigger(OPEN_ID);
}

void ChestButton::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(chestAnimator);
    visit(prizeAnimator);
    visit(chestObject);
    visit(prizeObject);
    visit(coinRewardIconSets);
    visit(rewards.currency);
    visit(rewards.currencyAmount);
    visit(rewards.bestItemPreview);
}

}  // namespace dashvale
