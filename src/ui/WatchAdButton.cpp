#include "ui/WatchAdButton.h"

#include "korvel/core/GameObject.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/RectTransform.h"
#include "ui/RewardedAd.h"

namespace dashvale {

void WatchAdButton::Start() {
    // This platform is Android: its icon, when the button has one, else the other.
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

void WatchAdButton::CheckAd(bool shownNow) {
    StopCoroutine(check_);
    checkingForAd = false;
    if (!isActiveAndEnabled()) return;
    check_ = StartCoroutine(CheckAdSequence(shownNow));
}

korvel::Routine WatchAdButton::CheckAdSequence(bool shownNow) {
    if (korvel::Button* target = Target()) target->interactable = false;
    checkingForAd = true;
    ShowLoading(true);
    if (!shownNow) co_await korvel::WaitForSeconds{waitDelay};
    co_await korvel::WaitUntil([this] { return AdAvailable(); });
    if (korvel::Button* target = Target()) target->interactable = true;
    checkingForAd = false;
    ShowLoading(false);
}

bool WatchAdButton::AdAvailable() const { return RewardedAd::Available(adKey); }

korvel::Button* WatchAdButton::Target() {
    if (korvel::Button* own = button.Get()) return own;
    return GetComponent<korvel::Button>();
}

void WatchAdButton::ShowLoading(bool loading) {
    if (korvel::RectTransform* spinner = loadingHolder.Get()) spinner->gameObject()->SetActive(loading);
    if (korvel::RectTransform* content = contentHolder.Get()) content->gameObject()->SetActive(!loading);
}

void WatchAdButton::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(button);
    visit(loadingHolder);
    visit(contentHolder);
    visit(watchAdIOS);
    visit(watchAdAndroid);
}

}  // namespace dashvale
