#include "ui/KeysUI.h"

#include <algorithm>

#include "korvel/core/Format.h"
#include "korvel/core/GameObject.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "save/Var.h"

namespace dashvale {
namespace {

constexpr int KEY_SLOTS = 3;
constexpr float HIDE_SECONDS = 0.3f;  ///< s of real time, the length of the "Hide" clip

}  // namespace

void KeysUI::Show() {
    gameObject()->SetActive(true);
    if (animator) animator->ResetPose();  // a hide clip would otherwise hold it faded
    ShowKeys();
}

void KeysUI::Hide(bool useAnimation) {
    if (!useAnimation || !animator || !gameObject()->activeInHierarchy()) {
        gameObject()->SetActive(false);
        return;
    }
    animator->SetTrigger(HIDE_TRIGGER);
    StartCoroutine(HideAfterAnimation());
}

korvel::Routine KeysUI::HideAfterAnimation() {
    co_await korvel::WaitForSecondsRealtime{HIDE_SECONDS};
    gameObject()->SetActive(false);
}

void KeysUI::ShowKeys() { RefreshKeys(); }

void KeysUI::RefreshKeys() {
    const int keys = std::clamp(Var::gameSaveData.keyCount, 0, KEY_SLOTS);
    if (keysText) keysText->text = korvel::Format("{0}/{1}", keys, KEY_SLOTS);
}

void KeysUI::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(animator);
    visit(keysHolder);
    visit(keysText);
}

}  // namespace dashvale
