/*
 * Lays out the settings dialog on a single card and, apart from it, the gear button for a menu.
 * The card's height is settled first, by whether the debug menu is available. The switches, name
 * field and caption buttons are then placed from the top edge and the version line from the bottom
 * edge, so a shorter card loses only the room of its debug row. Clicks go to the component
 * concerned through a Ref that is tested before the call; the accessibility button instead goes
 * through the global game UI and a static call.
 */
#include "accessibility/AccessibilityScreen.h"
#include "content/screens/DialogKit.h"
#include "content/screens/MenuSprites.h"
#include "content/screens/ScreenLayouts.h"
#include "game/The.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/InputField.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "ui/DebugMenu.h"
#include "ui/GameUI.h"
#include "ui/NameInputField.h"
#include "ui/OptionsScreen.h"
#include "ui/SettingsButton.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::Vector2;

// The height counts the debug row in; BuildOptionsScreen takes it off again where there is no
// debug menu.
constexpr Vector2 kCardSize{900.0f, 1490.0f};
constexpr float kDebugRow = 170.0f;  ///< of the card's height, for the debug button where there is one
// With the two tiles centred at x -190 and 190, a side of 330 leaves a gap of 50: each reaches to
// within 190 - 165 = 25 of the middle.
constexpr float kTileSide = 330.0f;

/// A big square switch: the catalogue's on/off background, the icon, and what it switches under the icon.
SettingsButton* AddSwitch(korvel::Transform* card, SettingsButton::SettingType type, const char* icon,
                          const char* caption, float x) {
    const MenuSprites& sprites = MenuSprites::Shared();
    // Every type but Audio is named "Vibration", so a third kind of switch needs a case of its own
    // here. The tile starts with the "on" background whatever the stored setting is.
    korvel::Button* tile = UiBuilder::CreateButton(card, type == SettingsButton::SettingType::Audio ? "Sound" : "Vibration",
                                                   sprites.Get("toggle_on"), Vector2(0.5f, 1.0f), Vector2(kTileSide),
                                                   Vector2(x, -210.0f));
    auto* background = tile->GetComponent<korvel::Image>();
    background->borderScale = 1.6f;
    korvel::Image* glyph = UiBuilder::CreateImage(tile->transform(), "Icon", sprites.Get(icon), Vector2(0.5f),
                                                  Vector2(190.0f), Vector2(0.0f, 40.0f));
    // The icon lies over the tile; out of the touch test, it leaves the press to the button
    // beneath.
    glyph->raycastTarget = false;
    korvel::Text* label = Label(tile->transform(), "Caption", caption, 50.0f, Vector2(0.5f, 0.0f),
                                Vector2(kTileSide - 20.0f, 80.0f), Vector2(0.0f, 40.0f));
    label->outlineColor = palette::ink;
    // The fields are filled after AddComponent returns, so nothing that runs while the component
    // is being added can count on its type or images.
    auto* setting = tile->gameObject()->AddComponent<SettingsButton>();
    setting->settingType = type;
    setting->backgroundImage = background;
    setting->icon = glyph;
    const korvel::Ref<SettingsButton> target(setting);
    tile->onClick.AddListener([target] {
        if (target) target->Click();
    });
    return setting;
}

// One panel image serves as the whole input: the toolkit's InputField on it handles the typing,
// and NameInputField beside it saves the name when editing ends.
void AddNameField(korvel::Transform* card) {
    CardText(card, "NameTitle", "YOUR NAME  名字", 48.0f, Vector2(0.5f, 1.0f), Vector2(760.0f, 70.0f),
             Vector2(0.0f, -590.0f));
    korvel::Image* box = UiBuilder::CreateImage(card, "PlayerName", Sprite("panel_outlined"), Vector2(0.5f, 1.0f),
                                                Vector2(720.0f, 130.0f), Vector2(0.0f, -670.0f));
    box->color = korvel::Color::white();
    box->borderScale = 0.8f;
    korvel::Image* person = UiBuilder::CreateImage(box->transform(), "Icon", MenuSprites::Shared().Get("person"),
                                                   Vector2(0.0f, 0.5f), Vector2(90.0f), Vector2(30.0f, 0.0f));
    person->raycastTarget = false;
    korvel::Text* typed = CardText(box->transform(), "Text", "", 60.0f, Vector2(0.5f), Vector2(520.0f, 110.0f),
                                   Vector2(40.0f, 0.0f));
    // Same size and offset as the typed text, so the hint stands exactly where the name will
    // appear. Move or resize the two together.
    korvel::Text* hint = CardText(box->transform(), "Placeholder", "Tap to type", 54.0f, Vector2(0.5f),
                                  Vector2(520.0f, 110.0f), Vector2(40.0f, 0.0f));
    hint->color = palette::ink.WithAlpha(0.4f);
    auto* field = box->gameObject()->AddComponent<korvel::InputField>();
    field->textComponent = typed;
    field->placeholder = hint;
    // The limit is NameInputField's own constant, so the length is set in one place.
    field->characterLimit = NameInputField::MAX_NAME_CHARACTERS;
    auto* name = box->gameObject()->AddComponent<NameInputField>();
    name->inputField = field;
    const korvel::Ref<NameInputField> target(name);
    // The text handed to the listener is ignored: SavePlayerName takes no argument, so saving
    // depends on `inputField` having been set above.
    field->onEndEdit.AddListener([target](const std::string&) {
        if (target) target->SavePlayerName();
    });
}

/// The version line at the foot of the card, over the spot that opens the developer menu.
void AddSecretSpot(korvel::Transform* card, OptionsScreen* screen) {
    korvel::Button* spot = UiBuilder::CreateButton(card, "Secret", nullptr, Vector2(0.5f, 0.0f), Vector2(460.0f, 100.0f),
                                                   Vector2(0.0f, 20.0f));
    // Clear rather than inactive: the button must be unseen and still take presses.
    spot->GetComponent<korvel::Image>()->color = korvel::Color::clear();
    spot->pressedScale = 1.0f;  // nothing gives it away
    korvel::Text* version = CardText(spot->transform(), "Version", "Dashvale 0.1", 36.0f, Vector2(0.5f),
                                     Vector2(440.0f, 90.0f), Vector2(0.0f));
    version->color = palette::ink.WithAlpha(0.45f);
    const korvel::Ref<OptionsScreen> target(screen);
    spot->onClick.AddListener([target] {
        if (target) target->SecretButton();
    });
}

}  // namespace

OptionsScreen* BuildOptionsScreen(korvel::Transform* root) {
    auto* screen = AddScreen<OptionsScreen>(root, "OptionsScreen");
    GiveDialogSounds(*screen);
    Backdrop(screen->transform(), 0.6f);
    // Read once and used twice, for the card's height and for showing the debug button, so the two
    // cannot disagree.
    const bool debugMenu = DebugMenu::IsAvailable();
    // 1490 with the debug row, 1490 - 170 = 1320 without it.
    const Vector2 cardSize = kCardSize - Vector2(0.0f, debugMenu ? 0.0f : kDebugRow);
    korvel::Image* card = Card(screen->transform(), "Card", cardSize, Vector2(0.0f, -30.0f));
    korvel::Transform* body = card->transform();
    screen->title = Ribbon(body, "SETTINGS  设置", palette::sky, palette::ink);
    // Copied into each listener below that calls the screen, so that none of them holds the raw
    // pointer.
    const korvel::Ref<OptionsScreen> target(screen);

    korvel::Button* back = RoundIconButton(body, "Back", "close", palette::coral, Vector2(1.0f, 1.0f), 130.0f,
                                           Vector2(40.0f, 40.0f));
    back->onClick.AddListener([target] {
        if (target) target->BackButton();
    });
    AddSwitch(body, SettingsButton::SettingType::Audio, "sound", "SOUND", -190.0f);
    AddSwitch(body, SettingsButton::SettingType::Vibration, "vibration", "VIBRATION", 190.0f);
    AddNameField(body);

    const MenuSprites& sprites = MenuSprites::Shared();
    // The three caption buttons step down by 170 (-860, -1030, -1200), the same amount as
    // kDebugRow. A change to the step has to be made in both places, or the shorter card no longer
    // fits its rows.
    korvel::Button* privacy = IconCaptionButton(body, "Privacy", "PRIVACY", sprites.Get("shield"), palette::sky,
                                                palette::ink, Vector2(0.5f, 1.0f), Vector2(660.0f, 150.0f),
                                                Vector2(0.0f, -860.0f));
    privacy->onClick.AddListener([target] {
        if (target) target->WithdrawConsentButton();
    });
    korvel::Button* accessibility = IconCaptionButton(body, "Accessibility", "ACCESSIBILITY", sprites.Get("person"),
                                                      palette::sky, palette::ink, Vector2(0.5f, 1.0f),
                                                      Vector2(660.0f, 150.0f), Vector2(0.0f, -1030.0f));
    accessibility->onClick.AddListener([] {
        // The click feedback is given here because this click does not pass through OptionsScreen.
        // If there is no GameUI only the feedback is lost; the accessibility screen is opened
        // either way.
        if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
        AccessibilityScreen::Show();
    });
    // Made in every build and only then switched on or off, so the card's structure stays the
    // same.
    korvel::Button* debug = IconCaptionButton(body, "Debug", "DEBUG", sprites.Get("bug"), palette::gold,
                                              palette::goldRim, Vector2(0.5f, 1.0f), Vector2(660.0f, 150.0f),
                                              Vector2(0.0f, -1200.0f));
    debug->onClick.AddListener([target] {
        if (target) target->DebugButton();
    });
    // Builds without the debug menu do not show its door.
    debug->gameObject()->SetActive(debugMenu);
    // Placed from the bottom edge, so it moves up with the card when the debug row is taken off.
    AddSecretSpot(body, screen);
    return screen;
}

// Only places the gear in the menu's top right corner and returns it; no listener is added here,
// so the click is left to the caller.
korvel::Button* AddSettingsButton(korvel::Transform* menu) {
    korvel::Button* gear = RoundIconButton(menu, "Settings", "settings", palette::sky, Vector2(1.0f, 1.0f), 150.0f,
                                           Vector2(-36.0f, -170.0f));
    return gear;
}

}  // namespace dashvale::screens
