/*
 * Edits a string from keyboard input while focused, and shows it through a separate Text. Pointer
 * events only set a flag or the focus; Update does the editing in order: a press elsewhere ends
 * it, then come typed characters, Backspace and Return. Refresh copies the string to the shown
 * text and adds the caret there, so the caret stays out of the stored string.
 */
#include "korvel/ui/InputField.h"

#include <cmath>

#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/TextLayout.h"

namespace korvel {

void InputField::VisitReferences(ReferenceVisitor& visit) {
    UiBehaviour::VisitReferences(visit);
    visit(textComponent);
    visit(placeholder);
}

void InputField::Focus() {
    focused_ = true;
    caretClock_ = 0.0f;
    Refresh();
}

void InputField::Unfocus() {
    if (!focused_) return;
    // Cleared before the handlers run, so a handler that calls Unfocus again does not set off a
    // second onEndEdit.
    focused_ = false;
    Refresh();
    onEndEdit.Invoke(text);
}

void InputField::OnPointerDown(const PointerEventData&) { pressedHere_ = true; }

void InputField::OnPointerClick(const PointerEventData&) {
    if (interactable) Focus();
}

void InputField::Update() {
    const Input& input = Input::Of(engine());
    const bool pressedHere = pressedHere_;
    pressedHere_ = false;
    if (!focused_) {
        Refresh();
        return;
    }
    if (input.GetMouseButtonDown(0) && !pressedHere) {
        Unfocus();
        return;
    }
    bool changed = false;
    if (!input.inputString().empty()) {
        std::u32string characters = TextLayout::DecodeUtf8(text);
        for (char32_t c : TextLayout::DecodeUtf8(input.inputString())) {
            // The limit counts decoded characters, not bytes: a two-byte é takes one place.
            if (characterLimit > 0 && static_cast<int>(characters.size()) >= characterLimit) break;
            characters.push_back(c);
            changed = true;
        }
        text.clear();
        for (char32_t c : characters) TextLayout::AppendUtf8(text, c);
    }
    if (input.GetKeyDown(KeyCode::Backspace) && !text.empty()) {
        // Back over one whole UTF-8 character, not one byte.
        std::size_t end = text.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text.erase(end);
        changed = true;
    }
    if (changed) {
        caretClock_ = 0.0f;
        onValueChanged.Invoke(text);
    }
    caretClock_ += Time::unscaledDeltaTime;
    // Comes after the editing, so characters typed in the same frame are in the text given to
    // onEndEdit.
    if (input.GetKeyDown(KeyCode::Return)) {
        Unfocus();
        return;
    }
    Refresh();
}

void InputField::Refresh() {
    // Lit for the first 0.55 s of each second; an edit sets the clock back to 0, which keeps the
    // caret visible during typing.
    const bool caretOn = focused_ && std::fmod(caretClock_, 1.0f) < 0.55f;
    if (Text* shown = textComponent.Get()) {
        // The caret sits as a character of its own so it follows wrapping and alignment; rich-text tags typed
        // by the player are shown, not obeyed.
        shown->richText = false;
        shown->text = text + (caretOn ? "|" : "");
    }
    if (Text* hint = placeholder.Get()) hint->gameObject()->SetActive(text.empty() && !focused_);
}

}  // namespace korvel
