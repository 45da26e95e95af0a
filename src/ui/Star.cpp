/*
 * Reports the star's image reference to the visitor, after the base class's references.
 */
#include "ui/Star.h"

#include "korvel/ui/Image.h"

namespace dashvale {

void Star::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(myImage);
}

}  // namespace dashvale
