/*
 * Lays out the main menu and connects its two main buttons. BuildMainMenu creates the MainMenu
 * screen first, because the title, hint, upgrade cards and buttons become its children and several
 * are stored in its fields. Clicks go back to the menu through a Ref that is tested before the
 * call.
 */
#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "ui/MainMenu.h"
#include "ui/UpgradeButton.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::Vector2;

void AddTitle(korvel::Transform* root) {
    korvel::Text* title = Label(root, "Title", "DASHVALE", 150.0f, Vector2(0.5f, 1.0f), Vector2(1000.0f, 200.0f),
                                Vector2(0.0f, -250.0f));
    title->color = palette::cream;
    title->outlineWidth = 12.0f;
    title->shadowOffset = Vector2(0.0f, -14.0f);
    title->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Idle");
}

korvel::Button* AddPlayButton(korvel::Transform* root) {
    korvel::Button* play = UiBuilder::CreateButton(root, "Play", Sprite("button"), Vector2(0.5f, 0.0f),
                                                   Vector2(640.0f, 210.0f), Vector2(0.0f, 300.0f));
    play->GetComponent<korvel::Image>()->color = palette::gold;
    // Icon and caption sit on a face raised 10 units above the button's centre. The animator is on
    // the button itself, so its pulse carries the face along.
    korvel::RectTransform* face = UiBuilder::CreateRect(play->transform(), "Face", Vector2(0.5f), Vector2(640.0f, 210.0f),
                                                        Vector2(0.0f, 10.0f));
    UiBuilder::CreateImage(face->transform(), "Icon", Sprite("play"), Vector2(0.0f, 0.5f), Vector2(130.0f),
                           Vector2(70.0f, 0.0f));
    korvel::Text* caption = Label(face->transform(), "Caption", "PLAY", 110.0f, Vector2(0.5f), Vector2(400.0f, 180.0f),
                                  Vector2(50.0f, 0.0f));
    caption->outlineColor = palette::goldRim;
    play->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Pulsate");
    return play;
}

/// The three upgrade cards in a row above the play button; the menu shows them from a certain level on.
korvel::GameObject* AddUpgrades(korvel::Transform* root, MainMenu& menu) {
    korvel::RectTransform* row = UiBuilder::CreateRect(root, "Upgrades", Vector2(0.5f, 0.0f), Vector2(1000.0f, 360.0f),
                                                       Vector2(0.0f, 545.0f));
    constexpr float kSpacing = 330.0f;
    const UpgradeType types[] = {UpgradeType::Speed, UpgradeType::CoinBonus, UpgradeType::StartBoost};
    for (int i = 0; i < 3; ++i) {
        // Centres the row on the middle card: the offsets are -330, 0 and 330. The order of the
        // types array is also the order of menu.upgradeButtons.
        menu.upgradeButtons.emplace_back(BuildUpgradeButton(row->transform(), types[i], (static_cast<float>(i) - 1.0f) * kSpacing));
    }
    return row->gameObject();
}

}  // namespace

MainMenu* BuildMainMenu(korvel::Transform* root) {
    auto* menu = AddScreen<MainMenu>(root, "MainMenu");
    korvel::Transform* body = menu->transform();
    AddTitle(body);
    // At 560 from the bottom the hint takes the same part of the screen as the upgrade row at 545,
    // so the two would overlap if shown together.
    korvel::Text* hint = Label(body, "Hint", "Drag to steer  拖动转向", 46.0f, Vector2(0.5f, 0.0f),
                               Vector2(900.0f, 70.0f), Vector2(0.0f, 560.0f));
    menu->tutorialHint = hint->gameObject();
    menu->tutorialAnimator = hint->gameObject()->AddComponent<korvel::UiAnimator>();
    // The row's object is kept so that the menu can show or hide the three cards with one switch.
    menu->advancedContent = AddUpgrades(body, *menu);
    // Both listeners copy this Ref, so a click that arrives after the menu is gone does nothing.
    const korvel::Ref<MainMenu> target(menu);
    korvel::Button* settings = AddSettingsButton(body);
    settings->onClick.AddListener([target] {
        if (target) target->SettingsButton();
    });
    menu->settingsButton = settings;
    korvel::Button* play = AddPlayButton(body);
    menu->startButton = play;
    play->onClick.AddListener([target] {
        if (target) target->StartGameButton();
    });
    return menu;
}

}  // namespace dashvale::screens
