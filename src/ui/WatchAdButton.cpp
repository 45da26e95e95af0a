#include "ui/WatchAdButton.h"

#include "korvel/core/GameObject.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/RectTransform.h"
#include "ui/SdkCalls.h"

namespace dashvale {

void WatchAdButton::Start() {
    if (korvel::GameObject* android = watchAdAndroid.Get()) {
        android->SetActive(true);
        if (korvel::GameObject* ios = watchAdIOS.Get()) ios->SetActive(false);
    } else if (korvel::GameObject* ios = watchAdIOS.Get()) {
        ios->SetActive(true);
    }
}

void WatchAdButton::OnEnable() {
    if (checkAdOnEnable) CheckAd(true);
}

void WatchAdButton::OnDisable() {
    StopCoroutine(check_);
    checkingForAd = false;
}

void WatchAdButton::CheckAd(bool fromEnable) {
    StopCoroutine(check_);
    checkingForAd = false;
    if (!gameObject()->activeInHierarchy()) return;
    check_ = StartCoroutine(CheckAdSequence(fromEnable));
}

bool WatchAdButton::AdAvailable() const { return SdkCalls::RewardedAvailable(adKey); }

korvel::Routine WatchAdButton::CheckAdSequence(bool fromEnable) {
    ShowWaiting(true);
    if (!fromEnable) co_await korvel::WaitForSeconds{waitDelay};
    co_await korvel::WaitUntil([this] { return AdAvailable(); });
    ShowWaiting(false);
}

void WatchAdButton::ShowWaiting(bool waiting) {
    if (korvel::Button* button = GetComponent<korvel::Button>()) button->interactable = !waiting;
    checkingForAd = waiting;
    if (korvel::RectTransform* content = contentHolder.Get()) content->gameObject()->SetActive(!waiting);
    if (korvel::RectTransform* spinner = loadingHolder.Get()) spinner->gameObject()->SetActive(waiting);
}

void WatchAdButton::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(loadingHolder);
    visit(contentHolder);
    visit(watchAdIOS);
    visit(watchAdAndroid);
}

}  // namespace dashvale
