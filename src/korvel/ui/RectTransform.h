#pragma once

#include <cstring>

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
///
/// The fields change only through the setters, which tell the canvas that laid the element out: it lays out
/// again only what changed.
class RectTransform final : public Component {
public:
    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector2& anchoredPosition() const { return anchoredPosition_; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    /// A momentary scale on top of the Transform's (a button's pressed look), so it composes with animations.
    float feedbackScale() const { return feedbackScale_; }
    /// Children are cut to this rectangle (scroll view viewports).
    bool clipChildren() const { return clipChildren_; }

    void SetAnchorMin(const Vector2& value) { Assign(anchorMin_, value); }
    void SetAnchorMax(const Vector2& value) { Assign(anchorMax_, value); }
    void SetAnchors(const Vector2& low, const Vector2& high) {
        SetAnchorMin(low);
        SetAnchorMax(high);
    }
    void SetPivot(const Vector2& value) { Assign(pivot_, value); }
    void SetAnchoredPosition(const Vector2& value) { Assign(anchoredPosition_, value); }
    void SetSizeDelta(const Vector2& value) { Assign(sizeDelta_, value); }
    void SetFeedbackScale(float value) { Assign(feedbackScale_, value); }
    void SetClipChildren(bool value) { Assign(clipChildren_, value); }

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

    /// Tells the canvases above that an element arrived or left (a disabled one leaving says so only as it is destroyed).
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class CanvasLayout;
    template <class T>
    void Assign(T& field, const T& value) {
        if (SameBits(field, value)) return;
        field = value;
        Changed();
    }
    template <class T>
    static bool SameBits(const T& a, const T& b);
    void Changed() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    float feedbackScale_ = 1.0f;
    bool clipChildren_ = false;
    UiRect rect_;
    Vector2 drawScale_{1.0f};
};

template <class T>
bool RectTransform::SameBits(const T& a, const T& b) {
    // Bit for bit: a NaN written again still counts as a change, and so does -0 over 0, so nothing the
    // layout would compute differently is missed.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace korvel
