#include "ui/MenuScreen.h"

#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/UiBehaviour.h"
#include "services/Audio.h"

namespace dashvale {

void MenuScreen::Awake() { FindComponents(); }

void MenuScreen::Start() {
    if (autoOpen) Open(true, true);
}

void MenuScreen::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(title);
    visit(description);
    visit(defaultSelectable);
    visit(previousMenu);
    visit(animator);
    openSequence.VisitReferences(visit);
    closeSequence.VisitReferences(visit);
    visit(canvasGroup);
}

void MenuScreen::FindComponents() {
    if (!animator) animator = GetComponent<korvel::UiAnimator>();
    if (!canvasGroup) canvasGroup = GetComponent<korvel::CanvasGroup>();
}

void MenuScreen::SetCurrent() { activeScreen = this; }

void MenuScreen::SetCurrent(std::string_view menuName) { activeScreen = GetByName(menuName); }

void MenuScreen::SetCurrent(MenuScreen* targetMenu) { activeScreen = targetMenu; }

void MenuScreen::PlaySound(const korvel::AudioClipPtr& clip) const {
    if (clip) Audio::PlayClip(clip, nullptr, 1.0f, 1.0f, false);
}

void MenuScreen::Open(bool useAnimation, bool setPreviousMenu) {
    if (open) return;
    gameObject()->SetActive(true);
    if (canvasGroup) canvasGroup->interactable = true;
    open = true;
    activeScreen = this;
    // Keyboard focus has no owner on this platform yet; the field keeps the screen's choice for it.
    PlaySound(openSound);

    FindComponents();
    if (canvasGroup && resetAlphaOnOpen) canvasGroup->alpha = 0.0f;
    if (useAnimation) {
        if (useAnimationSequence) {
            openSequence_ = StartCoroutine(openSequence.StartAnimation());
        } else if (animator) {
            animator->SetTrigger(OPEN_TRIGGER);
        }
    } else {
        // No open animation will fade it in, and a close clip would otherwise hold it invisible.
        if (animator) animator->ResetPose();
        if (canvasGroup) canvasGroup->alpha = 1.0f;
    }
    if (autoOrder) {
        // Reopened while still the current screen (a close leaves it current): never its own way back.
        if (setPreviousMenu && currentMenu != this) previousMenu = currentMenu;
        currentMenu = this;
    }
    if (closePreviousMenu && previousMenu) previousMenu->Close(true);
}

void MenuScreen::Close(bool useAnimation) {
    if (!open || !gameObject()->activeInHierarchy()) return;
    StopCoroutine(closingWait_);
    if (canvasGroup) canvasGroup->interactable = false;
    open = false;
    activeScreen = nullptr;
    PlaySound(closeSound);

    if (!useAnimation || !animator) {
        gameObject()->SetActive(false);
        return;
    }
    if (useAnimationSequence) {
        // The sequence's own end actions hide the screen.
        closeSequence_ = StartCoroutine(closeSequence.StartAnimation());
        return;
    }
    animator->SetTrigger(CLOSE_TRIGGER);
    closingWait_ = StartCoroutine(ClosingWait());
}

korvel::Routine MenuScreen::ClosingWait() {
    // Real time, so a screen closed while the game is paused or slowed still goes away on time.
    float elapsed = 0.0f;
    while (elapsed < closeDuration && !open) {
        co_await korvel::NextFrame{};
        elapsed += korvel::Time::unscaledDeltaTime;
    }
    gameObject()->SetActive(open);
}

void MenuScreen::Back(bool waitForAnimation) {
    Close(true);
    MenuScreen* previous = previousMenu.Get();
    if (!previous) return;
    if (!waitForAnimation) {
        previous->Open(true, false);
        return;
    }
    // This screen switches itself off when its close ends, which would stop a routine it owned.
    korvel::Component* host = routineHost.Get();
    if (host && host->isActiveAndEnabled()) {
        host->StartCoroutine(previous->OpenAfterClosedPrevious(true, false));
    } else {
        previous->Open(true, false);
    }
}

korvel::Routine MenuScreen::OpenAfterClosedPrevious(bool useAnimation, bool setPreviousMenu) {
    if (MenuScreen* current = currentMenu.Get()) {
        const float wait = current->closeDuration;
        current->Close(true);
        co_await korvel::WaitForSecondsRealtime{wait};
    }
    Open(useAnimation, setPreviousMenu);
}

}  // namespace dashvale
