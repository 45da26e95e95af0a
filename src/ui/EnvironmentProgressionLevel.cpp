/*
 * Colours one marker's image by whether its stage has been reached; `SetComplete` can be called
 * again at will, and without an image does nothing.
 */
#include "ui/EnvironmentProgressionLevel.h"

#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"

namespace dashvale {

void EnvironmentProgressionLevel::SetComplete(bool complete) {
    if (image) image->color = complete ? completeColor : incompleteColor;
}

void EnvironmentProgressionLevel::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(rectTransform);
    visit(image);
}

}  // namespace dashvale
