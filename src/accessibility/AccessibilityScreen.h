#pragma once

#include "accessibility/AccessibilityOptions.h"
#include "korvel/core/Ref.h"
#include "ui/MenuScreen.h"

namespace korvel {
class Button;
class Text;
}  // namespace korvel

namespace dashvale {

/// The accessibility options as a screen of its own: three switches and a way back. The options screen
/// opens it with one call, `AccessibilityScreen::Show()`; it closes the screen it came from and goes back to
/// it. Every switch takes effect at once, on what is on screen too, and is kept in the options' own file.
class AccessibilityScreen final : public MenuScreen {
public:
    static constexpr const char* SCREEN_NAME = "AccessibilityScreen";

    enum class Option { ReducedMotion, ColorBlindTrack, LargerText };

    /// One switch: the button that flips it and the caption that says how it stands.
    struct Switch {
        korvel::Ref<korvel::Button> button;
        korvel::Ref<korvel::Text> state;
    };
    Switch reducedMotion;
    Switch colorBlindTrack;
    Switch largerText;
    korvel::Ref<korvel::Button> backButton;

    /// Opens the screen over whatever is up (the options screen), remembering it as the way back. Null, with
    /// an error logged, when the interface has no such screen.
    static AccessibilityScreen* Show();

    void Open(bool useAnimation = true, bool setPreviousMenu = true) override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// Flips one choice (the click of its switch).
    void Toggle(Option option);
    /// The back button.
    void Done();
    /// The switches' captions and colours after the stored choices.
    void Refresh();

    static bool IsOn(const AccessibilityOptions::Choices& choices, Option option);

private:
    Switch* SwitchFor(Option option);
};

}  // namespace dashvale
