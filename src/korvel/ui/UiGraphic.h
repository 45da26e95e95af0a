#pragma once

#include "korvel/core/Component.h"
#include "korvel/render/Color.h"

namespace korvel {

class RectTransform;
class UiPainter;

/// Base of everything the canvas draws (images, texts). A graphic with `raycastTarget` catches the pointer
/// inside its rectangle, which is what makes a button behind it unreachable.
class UiGraphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    /// Multiplies `color`; a button sets it for its pressed and disabled looks, so `color` stays as authored.
    Color tint = Color::white();

    Color drawColor() const { return color * tint; }

    /// Appends its geometry for the rectangle the canvas laid out.
    virtual void Populate(UiPainter& painter, const RectTransform& rect) = 0;

protected:
    UiGraphic() = default;
    UiGraphic(const UiGraphic&) = default;
};

}  // namespace korvel
