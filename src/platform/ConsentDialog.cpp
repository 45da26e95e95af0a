/*
 * Keeps the consent dialog in step with the SDK, which holds the state of the question: Update
 * shows the dialog while the SDK asks and hides it otherwise. Accept and Decline pass the answer
 * on and refresh at once instead of waiting for the next frame, and LateUpdate fits the box to the
 * canvas.
 */
#include "platform/ConsentDialog.h"

#include <algorithm>

#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiAnimator.h"
#include "platform/NorvanSdk.h"

namespace dashvale {

bool ConsentDialog::IsShown() const {
    const korvel::GameObject* shown = dialog.Get();
    return shown && shown->activeInHierarchy();
}

void ConsentDialog::Accept() {
    // The answer is passed on only while the SDK is asking, so a press at another time changes
    // nothing.
    if (NorvanSdk* sdk = NorvanSdk::Instance(); sdk && sdk->IsAskingForConsent()) sdk->GrantConsent();
    Update();
}

void ConsentDialog::Decline() {
    if (NorvanSdk* sdk = NorvanSdk::Instance(); sdk && sdk->IsAskingForConsent()) sdk->DeclineConsent();
    Update();
}

void ConsentDialog::Update() {
    korvel::GameObject* shown = dialog.Get();
    if (!shown) return;
    const NorvanSdk* sdk = NorvanSdk::Instance();
    const bool asking = sdk && sdk->IsAskingForConsent();
    // Acting only on a change makes the appear trigger fire once per showing, not every frame.
    if (shown->activeSelf() == asking) return;
    shown->SetActive(asking);
    if (korvel::UiAnimator* animator = appear.Get(); animator && asking) animator->SetTrigger(APPEAR_TRIGGER);
}

void ConsentDialog::LateUpdate() {
    korvel::RectTransform* box = frame.Get();
    const korvel::Canvas* canvas = box ? box->GetComponentInParent<korvel::Canvas>() : nullptr;
    if (!canvas || !IsShown()) return;
    // The box is authored for the portrait reference screen; a short landscape window has fewer canvas units
    // of height than that, so the whole box shrinks rather than losing its buttons off the edge.
    const korvel::Vector2 room = canvas->size() - korvel::Vector2(2.0f * screenMargin);
    const korvel::Vector2 size = box->sizeDelta();
    // With 928 x 528 units of room, an 800 x 1056 box gives min(1.16, 0.5), so it is drawn at half
    // size. The upper limit of 1 never enlarges a box, and the lower one keeps the scale positive
    // when the margins use up the canvas.
    const float fit = std::clamp(std::min(room.x / std::max(size.x, 1.0f), room.y / std::max(size.y, 1.0f)), 0.1f, 1.0f);
    box->transform()->SetLocalScale(korvel::Vector3(fit, fit, 1.0f));
}

void ConsentDialog::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(dialog);
    visit(frame);
    visit(appear);
    visit(acceptButton);
    visit(declineButton);
}

}  // namespace dashvale
