#pragma once

#include "korvel/ui/Sprite.h"
#include "korvel/ui/UiGraphic.h"

namespace korvel {

/// A sprite (or a plain colour without one) filling its rectangle, tinted by `color`.
class Image final : public UiGraphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;    ///< 0..1 of the rectangle shown
    bool fillFromEnd = false;   ///< horizontal: from the right; vertical: from the top; radial: anticlockwise
    bool preserveAspect = false;
    /// Canvas units per atlas pixel of a sliced sprite's border (bigger: rounder corners).
    float borderScale = 1.0f;

    void Populate(UiPainter& painter, const RectTransform& rect) override;

private:
    void Sliced(UiPainter& painter, const UiRect& area);
    void Filled(UiPainter& painter, const UiRect& area);
    void Radial(UiPainter& painter, const UiRect& area);
};

}  // namespace korvel
