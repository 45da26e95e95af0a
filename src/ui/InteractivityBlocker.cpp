/*
 * Shows or hides the blocker by switching its whole game object, setting the message and the
 * image's alpha on each Show; a missing text or image is simply skipped.
 */
#include "ui/InteractivityBlocker.h"

#include "korvel/core/GameObject.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"

namespace dashvale {

void InteractivityBlocker::Show(const std::string& text, float blockerOpacity) {
    gameObject()->SetActive(true);
    if (blockerText) blockerText->text = text;
    if (blockerImage) blockerImage->color.a = blockerOpacity;
}

void InteractivityBlocker::Hide() { gameObject()->SetActive(false); }

void InteractivityBlocker::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(blockerText);
    visit(blockerImage);
}

}  // namespace dashvale
