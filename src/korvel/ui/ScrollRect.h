#pragma once

#include "korvel/core/Ref.h"
#include "korvel/math/Math.h"
#include "korvel/ui/UiBehaviour.h"

namespace korvel {

class RectTransform;

/// A vertical scroll view: its own rectangle is the viewport (children are clipped to it) and `content`
/// slides inside it under a drag. Let go, the content coasts and slows down; pulled past an end it springs back.
/// Content is expected to hang from the viewport's top (anchors and pivot at y = 1).
class ScrollRect final : public UiBehaviour {
public:
    Ref<RectTransform> content;
    float decelerationRate = 0.135f;  ///< fraction of the coasting speed left after a second
    float elasticity = 0.1f;          ///< s to settle back after pulling past an end
    Vector2 velocity{0.0f};           ///< canvas units/s

    /// 1 at the top, 0 at the bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    /// Slides the content the least way that shows all of `child` (a rectangle inside it, as last laid out)
    /// with `margin` canvas units to spare at the viewport's edges, as far as the content reaches, and stops
    /// any coasting. True when the content moved; the canvas shows it at its next layout.
    bool ScrollToShow(const RectTransform& child, float margin = 0.0f);

    bool wantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void Awake() override;
    void LateUpdate() override;
    void VisitReferences(ReferenceVisitor& visit) override;

private:
    /// How far the content may travel up: its height beyond the viewport's.
    float Travel() const;
    bool dragging_ = false;
    float sinceLastDrag_ = 0.0f;
};

}  // namespace korvel
