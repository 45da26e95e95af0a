/*
 * Builds the accessibility screen as a card with a heading, rows of switches generated from a
 * table, and a back button. The screen component is made first, because the rows are stored in its
 * fields and the click listeners hold a Ref to it. Taps go straight to the screen's Toggle and
 * Done; the layout keeps no state of its own.
 */
#include "content/screens/AccessibilityLayout.h"

#include <string>

#include "accessibility/AccessibilityScreen.h"
#include "content/screens/ScreenKit.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"

namespace dashvale::screens {
namespace {

using korvel::Vector2;

constexpr Vector2 kCardSize{920.0f, 1480.0f};
constexpr Vector2 kSwitchSize{780.0f, 150.0f};
constexpr float kFirstSwitch = -260.0f;  ///< the first switch's top, below the card's top
// The three rows start at -260, -580 and -900. The last explanation ends at -900 - 150 - 15 - 110
// = -1175, and the back button's top is at -1480 + 80 + 160 = -1240, so 65 units stay free. A
// fourth row would need a taller card or a smaller step.
constexpr float kRowStep = 320.0f;       ///< a switch and its line of explanation

struct SwitchText {
    const char* name;
    const char* caption;
    const char* explanation;
    AccessibilityScreen::Option option;
};

constexpr SwitchText kSwitches[] = {
    {"ReducedMotion", "REDUCED MOTION", "No camera shake, no widening view, no speed streaks",
     AccessibilityScreen::Option::ReducedMotion},
    {"ColorBlindTrack", "COLOUR-BLIND TRACK", "Holes striped, speed lanes marked with arrows",
     AccessibilityScreen::Option::ColorBlindTrack},
    {"LargerText", "LARGER TEXT", "Bigger letters on every screen", AccessibilityScreen::Option::LargerText},
};

// Here y is the switch's top edge, measured from the card's top and therefore negative. The
// explanation is a child of the card rather than of the button, so its own y has to step past the
// button's height. The returned pair lets the screen reach the button and its state text, which
// starts as "OFF" whatever the setting is.
AccessibilityScreen::Switch AddSwitch(korvel::Transform* card, const SwitchText& text, float y,
                                      const korvel::Ref<AccessibilityScreen>& target) {
    korvel::Button* button = korvel::UiBuilder::CreateButton(card, text.name, Sprite("button"), Vector2(0.5f, 1.0f),
                                                             kSwitchSize, Vector2(0.0f, y));
    button->GetComponent<korvel::Image>()->borderScale = kSwitchSize.y / 210.0f;
    // The name from the left edge, how it stands at the right; anchors double as pivots, so each box is
    // placed by its own edge.
    korvel::Text* caption = Label(button->transform(), "Caption", text.caption, 54.0f, Vector2(0.0f, 0.5f),
                                  Vector2(560.0f, 120.0f), Vector2(40.0f, 8.0f));
    caption->alignment = korvel::TextAnchor::MiddleLeft;
    korvel::Text* state = Label(button->transform(), "State", "OFF", 60.0f, Vector2(1.0f, 0.5f),
                                Vector2(150.0f, 120.0f), Vector2(-30.0f, 8.0f));
    korvel::Text* explanation = Label(card, std::string(text.name) + "Explanation", text.explanation, 40.0f,
                                      Vector2(0.5f, 1.0f), Vector2(820.0f, 110.0f),
                                      Vector2(0.0f, y - kSwitchSize.y - 15.0f));
    explanation->color = palette::ink;
    explanation->outlineWidth = 0.0f;
    explanation->shadowOffset = Vector2(0.0f);
    explanation->wrap = true;
    const AccessibilityScreen::Option option = text.option;
    // The Ref is tested at each tap, so a tap does nothing once the screen is gone.
    button->onClick.AddListener([target, option] {
        if (target) target->Toggle(option);
    });
    return AccessibilityScreen::Switch{button, state};
}

}  // namespace

AccessibilityScreen* BuildAccessibilityScreen(korvel::Transform* root) {
    auto* screen = AddScreen<AccessibilityScreen>(root, AccessibilityScreen::SCREEN_NAME);
    Backdrop(screen->transform(), 0.7f);
    korvel::Image* card = Card(screen->transform(), "Card", kCardSize);
    korvel::Text* heading = Label(card->transform(), "Title", "ACCESSIBILITY", 84.0f, Vector2(0.5f, 1.0f),
                                  Vector2(860.0f, 150.0f), Vector2(0.0f, -60.0f));
    heading->color = palette::ink;
    heading->outlineWidth = 0.0f;
    heading->shadowOffset = Vector2(0.0f);
    screen->title = heading;

    const korvel::Ref<AccessibilityScreen> target(screen);
    // Paired with kSwitches by index: both lists need the same order and length. An entry added to
    // the table alone would make the loop read past the end of this array.
    AccessibilityScreen::Switch* rows[] = {&screen->reducedMotion, &screen->colorBlindTrack, &screen->largerText};
    for (std::size_t i = 0; i < std::size(kSwitches); ++i) {
        *rows[i] = AddSwitch(card->transform(), kSwitches[i], kFirstSwitch - kRowStep * static_cast<float>(i), target);
    }

    korvel::Button* back = CaptionButton(card->transform(), "Back", "BACK", palette::sky, palette::ink,
                                         Vector2(0.5f, 0.0f), Vector2(520.0f, 160.0f), Vector2(0.0f, 80.0f));
    back->backButton = true;
    back->onClick.AddListener([target] {
        if (target) target->Done();
    });
    screen->backButton = back;
    // Has to follow the loop, which is what fills in reducedMotion.
    screen->defaultSelectable = screen->reducedMotion.button.Get();
    return screen;
}

}  // namespace dashvale::screens
