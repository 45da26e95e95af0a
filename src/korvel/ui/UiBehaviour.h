#pragma once

#include "korvel/core/Component.h"
#include "korvel/math/Math.h"

namespace korvel {

/// What the canvas tells a pointer handler. Positions are canvas units.
struct PointerEventData {
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
    Vector2 delta{0.0f};  ///< since the previous event of this press
};

/// Base of UI components that answer the pointer (buttons, scroll views, input fields). The canvas finds the
/// nearest one above the topmost graphic under the pointer; drags go to the nearest one that wants drags,
/// which cancels a press so a scroll never clicks the button it started on.
class UiBehaviour : public Component {
public:
    /// Its own switch; the canvas also asks every group above it.
    virtual bool IsInteractable() const { return true; }
    virtual bool wantsDrag() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    /// The press left this handler for a drag, or the handler was switched off while held.
    virtual void OnPointerCancel() {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}

protected:
    UiBehaviour() = default;
    UiBehaviour(const UiBehaviour&) = default;
};

}  // namespace korvel
