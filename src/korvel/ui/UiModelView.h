#pragma once

#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "korvel/ui/UiGraphic.h"

namespace korvel {

class Transform;

/// Shows a 3D model inside the UI (a vehicle on a shop card, a rider on the results screen): the mesh renderers
/// under `model` are drawn through a camera of this element's own into its rectangle, in the UI's drawing order,
/// so UI drawn later covers the model. Give the model's materials the render queue `UI_MODEL_QUEUE` so the main
/// camera leaves them out. The camera looks at the model's position plus `lookOffset` from `distance` units
/// away along `viewDirection`.
class UiModelView final : public UiGraphic {
public:
    Ref<Transform> model;
    Vector3 viewDirection{0.0f, -0.35f, 1.0f};  ///< from the camera towards the model
    Vector3 lookOffset{0.0f};
    float distance = 6.0f;        ///< units
    float fieldOfView = 30.0f;    ///< degrees, vertical

    UiModelView() { raycastTarget = false; }

    void Populate(UiPainter& painter, const RectTransform& rect) override;
    void VisitReferences(ReferenceVisitor& visit) override;
};

}  // namespace korvel
