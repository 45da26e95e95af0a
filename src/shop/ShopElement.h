#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "korvel/ui/UiAnimator.h"

namespace korvel {
class RectTransform;
class Text;
}  // namespace korvel

namespace dashvale {

/// One element of a shop grid: a cell, a collection title, a filler cell or the free-currency offer. It appears
/// and disappears with its own animation and is placed by the grid on the holder's anchored coordinates.
class ShopElement : public korvel::Component {
public:
    static inline const int APPEAR_TRIGGER = korvel::UiAnimator::StringToHash("Appear");
    static inline const int DISAPPEAR_TRIGGER = korvel::UiAnimator::StringToHash("Disappear");

    korvel::Ref<korvel::RectTransform> rectTransform;  ///< its own when empty
    korvel::Ref<korvel::Text> titleText;
    korvel::Ref<korvel::UiAnimator> animator;  ///< its own when empty

    /// Switches it on and plays its appearing.
    virtual void Appear();
    virtual void Disappear();
    /// Anchored position `centerOffset` + `offset` − `gapOffset`.
    void SetPosition(const korvel::Vector2& centerOffset, const korvel::Vector2& offset, const korvel::Vector2& gapOffset);

    korvel::RectTransform* Rect();
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

protected:
    korvel::UiAnimator* Animator();
};

}  // namespace dashvale
