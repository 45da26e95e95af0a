/*
 * When the scene starts, shows the text object if there is one and switches the icon off; without
 * a text it shows the icon, and with neither it does nothing.
 */
#include "ui/DeviceContentController.h"

#include "korvel/core/GameObject.h"

namespace dashvale {

void DeviceContentController::Start() {
    korvel::GameObject* text = watchAdWithText.Get();
    korvel::GameObject* icon = watchAdIcon.Get();
    if (text && icon) {
        icon->SetActive(false);
        text->SetActive(true);
    } else if (text) {
        text->SetActive(true);
    } else if (icon) {
        icon->SetActive(true);
    }
}

void DeviceContentController::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(watchAdWithText);
    visit(watchAdIcon);
}

}  // namespace dashvale
