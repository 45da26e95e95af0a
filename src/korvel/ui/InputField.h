#pragma once

#include <string>

#include "korvel/core/Ref.h"
#include "korvel/ui/UiBehaviour.h"
#include "korvel/ui/UiEvent.h"

namespace korvel {

class Text;

/// A one-line text entry. A click focuses it; then whatever the keyboard or input method commits (Chinese
/// included, through the input system's text events) is appended, Backspace removes the last character, and
/// Return or a press elsewhere ends the editing.
class InputField final : public UiBehaviour {
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;  ///< shown while empty and not focused
    std::string text;
    int characterLimit = 0;  ///< characters; 0 = no limit
    bool interactable = true;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    bool isFocused() const { return focused_; }
    void Focus();
    void Unfocus();

    bool IsInteractable() const override { return interactable; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override { Unfocus(); }
    void Update() override;
    void VisitReferences(ReferenceVisitor& visit) override;

private:
    void Refresh();
    bool focused_ = false;
    bool pressedHere_ = false;
    float caretClock_ = 0.0f;
};

}  // namespace korvel
