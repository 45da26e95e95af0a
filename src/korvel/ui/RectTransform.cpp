/*
 * Turns anchors, pivot, offset and size into a rectangle inside a parent's, and reports whatever
 * makes an earlier layout stale. The presets go through the setters, so a value that differs
 * reaches Changed and the transform's watcher. Enabling, disabling and destroying invalidate the
 * layouts above instead.
 */
#include "korvel/ui/RectTransform.h"

#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Canvas.h"

namespace korvel {

void RectTransform::Changed() const {
    // A rectangle made on its own (a calculation, a test) has no object and nobody to tell.
    if (gameObject()) transform()->NotifyWatcher();
}

void RectTransform::OnEnable() { Canvas::InvalidateLayoutsAbove(*transform()); }

void RectTransform::OnDisable() { Canvas::InvalidateLayoutsAbove(*transform()); }

void RectTransform::OnDestroy() { Canvas::InvalidateLayoutsAbove(*transform()); }

UiRect RectTransform::LayoutIn(const UiRect& parent) const {
    const Vector2 parentSize(parent.width, parent.height);
    const Vector2 anchorLow = parent.min() + anchorMin_ * parentSize;
    const Vector2 anchorHigh = parent.min() + anchorMax_ * parentSize;
    const Vector2 size = (anchorHigh - anchorLow) + sizeDelta_;
    const Vector2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot_ + anchoredPosition_;
    const Vector2 low = pivotAt - size * pivot_;
    return UiRect{low.x, low.y, size.x, size.y};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SetAnchors(Vector2(0.0f), Vector2(1.0f));
    SetPivot(Vector2(0.5f));
    // The size is negative because it is added to the full span. Margins 10, 20, 30, 40 in a 200 x
    // 100 parent give size (-40, -60) and position (-10, -10), so LayoutIn returns 160 x 40 at
    // (10, 20).
    SetSizeDelta(Vector2(-(left + right), -(bottom + top)));
    SetAnchoredPosition(Vector2((left - right) * 0.5f, (bottom - top) * 0.5f));
}

void RectTransform::Anchor(const Vector2& at, const Vector2& size, const Vector2& position) {
    SetAnchors(at, at);
    SetPivot(at);
    SetSizeDelta(size);
    SetAnchoredPosition(position);
}

}  // namespace korvel
