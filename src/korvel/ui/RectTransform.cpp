#include "korvel/ui/RectTransform.h"

namespace korvel {

UiRect RectTransform::LayoutIn(const UiRect& parent) const {
    const Vector2 parentSize(parent.width, parent.height);
    const Vector2 anchorLow = parent.min() + anchorMin * parentSize;
    const Vector2 anchorHigh = parent.min() + anchorMax * parentSize;
    const Vector2 size = (anchorHigh - anchorLow) + sizeDelta;
    const Vector2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    const Vector2 low = pivotAt - size * pivot;
    return UiRect{low.x, low.y, size.x, size.y};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = Vector2(0.0f);
    anchorMax = Vector2(1.0f);
    pivot = Vector2(0.5f);
    sizeDelta = Vector2(-(left + right), -(bottom + top));
    anchoredPosition = Vector2((left - right) * 0.5f, (bottom - top) * 0.5f);
}

void RectTransform::Anchor(const Vector2& at, const Vector2& size, const Vector2& position) {
    anchorMin = anchorMax = pivot = at;
    sizeDelta = size;
    anchoredPosition = position;
}

}  // namespace korvel
