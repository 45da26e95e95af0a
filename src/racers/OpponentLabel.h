#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/render/Color.h"

namespace korvel {
class CanvasGroup;
class RectTransform;
class Text;
class Transform;
}  // namespace korvel

namespace dashvale {

/// A label that floats at its own object's world position: the object carries a canvas of its own, and each
/// frame, after the camera has moved, the label box is put where that position shows on screen and sized as
/// if it hung in the world. The opponent that owns it decides when it shows and how opaque it is.
class OpponentLabel final : public korvel::Component {
public:
    static constexpr int SORTING_ORDER = -10;  ///< under the game's own screens

    korvel::Ref<korvel::RectTransform> box;  ///< the part that moves on screen
    korvel::Ref<korvel::CanvasGroup> group;
    korvel::Ref<korvel::Text> placeText;
    korvel::Ref<korvel::Text> nameText;
    float worldHeight = 2.6f;  ///< world units the box spans, as a world-space label would
    float minScale = 0.5f;     ///< the far, already faint label stays legible
    float maxScale = 1.0f;     ///< and a close one does not cover the track

    /// The label tree under `parent`: its canvas, the box with its group, the place above the name.
    static OpponentLabel* Build(korvel::Transform* parent, korvel::Color placeColor);

    void LateUpdate() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
