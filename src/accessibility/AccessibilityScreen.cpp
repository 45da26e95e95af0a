/*
 * Shows the accessibility choices as switches and passes clicks back to the engine's
 * `AccessibilityOptions`. The screen holds no choices itself: `Toggle` flips one flag in a copy,
 * hands the copy to `Set`, and `Refresh` then redraws the switches from what is stored. An
 * `Option` is mapped twice, to its flag by `Flag` and to its widgets by `SwitchFor`, and the two
 * must agree.
 */
#include "accessibility/AccessibilityScreen.h"

#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"
#include "ui/GameUI.h"

namespace dashvale {
namespace {

constexpr korvel::Color kOnFace = korvel::Color::FromHex(0x47D16B);
constexpr korvel::Color kOffFace = korvel::Color::FromHex(0x8A97B0);

// Returns a reference into the caller's struct, so writing through the result changes that struct,
// which must outlive it. The return after the switch serves only a value outside the enum, since a
// reference has to name something.
bool& Flag(AccessibilityOptions::Choices& choices, AccessibilityScreen::Option option) {
    switch (option) {
        case AccessibilityScreen::Option::ReducedMotion: return choices.reducedMotion;
        case AccessibilityScreen::Option::ColorBlindTrack: return choices.colorBlindTrack;
        case AccessibilityScreen::Option::LargerText: return choices.largerText;
    }
    return choices.reducedMotion;
}

void ClickFeedback() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
}

}  // namespace

AccessibilityScreen* AccessibilityScreen::Show() {
    auto* screen = FindMenuScreen<AccessibilityScreen>();
    if (!screen) {
        korvel::Log::Error("Can't find menu screen ", SCREEN_NAME);
        return nullptr;
    }
    MenuScreen::Open(screen, true);
    return screen;
}

bool AccessibilityScreen::IsOn(const AccessibilityOptions::Choices& choices, Option option) {
    // `Flag` needs a struct it may modify, hence the copy of the const argument.
    AccessibilityOptions::Choices copy = choices;
    return Flag(copy, option);
}

AccessibilityScreen::Switch* AccessibilityScreen::SwitchFor(Option option) {
    switch (option) {
        case Option::ReducedMotion: return &reducedMotion;
        case Option::ColorBlindTrack: return &colorBlindTrack;
        case Option::LargerText: return &largerText;
    }
    return nullptr;
}

void AccessibilityScreen::Open(bool useAnimation, bool setPreviousMenu) {
    MenuScreen::Open(useAnimation, setPreviousMenu);
    // A page of the options, and like them no place for the wallet, whichever way it was reached.
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->HideCurrency(false);
    // The choices may have changed since the captions were last set, so each opening reads them
    // afresh.
    Refresh();
}

void AccessibilityScreen::Toggle(Option option) {
    // The feedback precedes the check below, so a click is answered even when there are no options
    // to change.
    ClickFeedback();
    AccessibilityOptions* options = AccessibilityOptions::Of(engine());
    if (!options) {
        korvel::Log::Warning("No accessibility options in this run: the switch does nothing");
        return;
    }
    AccessibilityOptions::Choices choices = options->choices();
    bool& flag = Flag(choices, option);
    flag = !flag;
    // `Set` replaces all the choices together, which is why the copy started from the current
    // ones: the other two flags pass through unchanged.
    options->Set(choices);
    Refresh();
}

void AccessibilityScreen::Done() {
    ClickFeedback();
    Back(false);
}

void AccessibilityScreen::Refresh() {
    // With no options object this gives all off, so the switches read OFF and stay so after a
    // click.
    const AccessibilityOptions::Choices choices = AccessibilityOptions::ChoicesOf(engine());
    for (Option option : {Option::ReducedMotion, Option::ColorBlindTrack, Option::LargerText}) {
        Switch* entry = SwitchFor(option);
        const bool on = IsOn(choices, option);
        // Caption and button are checked separately, so a switch lacking one still updates the
        // other.
        if (korvel::Text* state = entry->state.Get()) state->text = on ? "ON" : "OFF";
        if (korvel::Button* button = entry->button.Get()) {
            if (auto* face = button->GetComponent<korvel::Image>()) face->color = on ? kOnFace : kOffFace;
        }
    }
}

void AccessibilityScreen::VisitReferences(korvel::ReferenceVisitor& visit) {
    MenuScreen::VisitReferences(visit);
    // A further switch has to join this list as well as the one in `Refresh`, and needs a case in
    // both `Flag` and `SwitchFor`.
    for (Switch* entry : {&reducedMotion, &colorBlindTrack, &largerText}) {
        visit(entry->button);
        visit(entry->state);
    }
    visit(backButton);
}

}  // namespace dashvale
