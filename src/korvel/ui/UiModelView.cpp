/*
 * Turns a model and a canvas rectangle into a 3D inset: Populate places an eye, view and
 * projection from the element's settings, and the painter adds the pixel box and the clip.
 */
#include "korvel/ui/UiModelView.h"

#include <glm/gtc/matrix_transform.hpp>

#include "korvel/core/Transform.h"
#include "korvel/render/RenderOverlay.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiPainter.h"

namespace korvel {

void UiModelView::VisitReferences(ReferenceVisitor& visit) {
    UiGraphic::VisitReferences(visit);
    visit(model);
}

void UiModelView::Populate(UiPainter& painter, const RectTransform& rect) {
    const Transform* root = model.Get();
    const UiRect& area = rect.rect();
    // A height of zero would also divide the aspect ratio below by zero.
    if (!root || area.width <= 0.0f || area.height <= 0.0f) return;
    const Vector3 target = root->position() + lookOffset;
    const Vector3 direction = math::Normalized(viewDirection);
    OverlayModel inset;
    inset.root = root;
    inset.eye = target - direction * distance;
    inset.view = glm::lookAtLH(inset.eye, target, Vector3(0.0f, 1.0f, 0.0f));
    // The far plane grows with the distance: the default 6 units put it at 24.
    inset.projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), area.width / area.height, 0.1f, distance * 4.0f);
    painter.Model(area, inset);
}

}  // namespace korvel
