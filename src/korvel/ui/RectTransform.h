#pragma once

#include "korvel/core/Component.h"
#include "korvel/math/Math.h"
#include "korvel/ui/UiRect.h"

namespace korvel {

/// Where a UI element sits inside its parent's rectangle. Anchors are fractions of the parent (0,0 bottom-left,
/// 1,1 top-right); when both anchors of an axis coincide the element keeps `sizeDelta` as its size, otherwise it
/// stretches with the parent and `sizeDelta` is added to the anchors' span. `anchoredPosition` moves the pivot
/// away from its place among the anchors. Canvas units throughout, y up.
///
/// The game object's Transform still counts: its local scale scales the element about the pivot and its local
/// position offsets it, which is what UI animations drive, so layout values stay as authored.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    /// A momentary scale on top of the Transform's (a button's pressed look), so it composes with animations.
    float feedbackScale = 1.0f;
    /// Children are cut to this rectangle (scroll view viewports).
    bool clipChildren = false;

    /// The rectangle for a parent rectangle, before any Transform scale or offset.
    UiRect LayoutIn(const UiRect& parent) const;
    /// Sets the anchors to fill the parent with the given margins (left, bottom, right, top).
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    /// Anchors and pivot at one point of the parent (0..1 each), keeping `size`.
    void Anchor(const Vector2& at, const Vector2& size, const Vector2& position = Vector2(0.0f));

    /// Where the canvas put it last, after scale and offset: canvas units.
    const UiRect& rect() const { return rect_; }
    /// The scale it was drawn with, its own and its parents' together.
    const Vector2& drawScale() const { return drawScale_; }

private:
    friend class Canvas;
    UiRect rect_;
    Vector2 drawScale_{1.0f};
};

}  // namespace korvel
