#pragma once

#include "korvel/core/Ref.h"
#include "korvel/render/Color.h"
#include "korvel/ui/UiBehaviour.h"
#include "korvel/ui/UiEvent.h"

namespace korvel {

class UiGraphic;

/// A pressable element: `onClick` runs when a press is released over it. Pressed, it dips (`pressedScale`)
/// and darkens its target graphic; switched off, it greys the graphic and swallows presses without acting.
class Button final : public UiBehaviour {
public:
    bool interactable = true;
    Ref<UiGraphic> targetGraphic;  ///< tinted by state; null: the graphic on the same object, if any
    Color normalColor = Color::white();
    Color pressedColor = Color(0.82f, 0.82f, 0.82f, 1.0f);
    Color disabledColor = Color(0.62f, 0.62f, 0.62f, 0.85f);
    float pressedScale = 0.93f;
    float fadeDuration = 0.08f;  ///< seconds of unscaled time from one look to the next
    /// The screen's way back or out (close, cancel, "no thanks"): what the back control of a keyboard or a pad
    /// presses on whichever screen shows it.
    bool backButton = false;
    UiEvent<> onClick;

    bool isPressed() const { return pressed_; }

    bool IsInteractable() const override { return interactable; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerCancel() override { pressed_ = false; }
    void OnDisable() override;
    void Update() override;
    void VisitReferences(ReferenceVisitor& visit) override;

private:
    UiGraphic* Target() const;
    bool pressed_ = false;
    float look_ = 0.0f;  ///< 0 = normal, 1 = fully pressed
};

}  // namespace korvel
