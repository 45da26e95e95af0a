/*
 * Builds the debug card: a close button, a grid of shortcut buttons and a line of text for the
 * vehicle type. The shortcuts come from a table that pairs a caption and colours with a DebugMenu
 * method, and one loop turns its rows into buttons whose listeners call that method on the menu.
 */
#include "content/screens/DialogKit.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"
#include "ui/DebugMenu.h"

namespace dashvale::screens {
namespace {

using korvel::Vector2;

// One button of the grid. The action is a member pointer without an object; the listener supplies
// the menu when it is pressed.
struct Shortcut {
    const char* name;
    const char* caption;
    void (DebugMenu::*action)();
    korvel::Color face;
    korvel::Color rim;
};

}  // namespace

DebugMenu* BuildDebugMenu(korvel::Transform* root) {
    auto* menu = AddScreen<DebugMenu>(root, "DebugMenu");
    Backdrop(menu->transform(), 0.45f);
    korvel::Image* card = Card(menu->transform(), "Card", Vector2(940.0f, 1010.0f), Vector2(0.0f, -40.0f));
    korvel::Transform* body = card->transform();
    Ribbon(body, "DEBUG", palette::gold, palette::goldRim, 520.0f);
    // The listeners keep a copy of this Ref and test it first, so a press with no menu behind it
    // calls nothing.
    const korvel::Ref<DebugMenu> target(menu);
    korvel::Button* close = RoundIconButton(body, "Close", "close", palette::coral, Vector2(1.0f, 1.0f), 120.0f,
                                            Vector2(36.0f, 36.0f));
    close->onClick.AddListener([target] {
        if (target) target->Toggle();
    });

    const Shortcut shortcuts[] = {
        {"Restart", "RESTART", &DebugMenu::Restart, palette::sky, palette::ink},
        {"ResetSave", "RESET SAVE", &DebugMenu::ResetSaveData, palette::coral, palette::coralRim},
        {"SkipLevel", "SKIP LEVEL", &DebugMenu::SkipLevel, palette::sky, palette::ink},
        {"AddCoins", "+1000 COINS", &DebugMenu::AddCoins, palette::gold, palette::goldRim},
        {"AddGems", "+1000 GEMS", &DebugMenu::AddGems, palette::gold, palette::goldRim},
        {"AddKeys", "3 KEYS", &DebugMenu::AddKeys, palette::gold, palette::goldRim},
        {"ToggleFps", "FRAME RATE", &DebugMenu::ToggleFPS, palette::green, palette::greenRim},
        {"SwitchVehicle", "VEHICLE", &DebugMenu::SwitchPlayerVehicle, palette::green, palette::greenRim},
    };
    constexpr Vector2 size{400.0f, 130.0f};
    for (std::size_t i = 0; i < std::size(shortcuts); ++i) {
        const Shortcut& shortcut = shortcuts[i];
        // Even entries go left and odd ones right, at 214 from the centre, which leaves 28 between
        // the columns. Rows are 170 apart: entry 5 is in row 2, at x 214 and y -510. Four rows
        // fit; a fifth, at y -850, would run into the vehicle text at the bottom of the card.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (size.x * 0.5f + 14.0f);
        const float y = -170.0f - static_cast<float>(i / 2) * (size.y + 40.0f);
        korvel::Button* button = CaptionButton(body, shortcut.name, shortcut.caption, shortcut.face, shortcut.rim,
                                               Vector2(0.5f, 1.0f), size, Vector2(x, y));
        // Copied out because the table ends with this function, while the listener runs long after
        // it.
        const auto action = shortcut.action;
        button->onClick.AddListener([target, action] {
            if (target) ((*target).*action)();
        });
    }
    menu->vehicleTypeText = CardText(body, "VehicleType", "", 50.0f, Vector2(0.5f, 0.0f), Vector2(860.0f, 90.0f),
                                     Vector2(0.0f, 60.0f));
    return menu;
}

}  // namespace dashvale::screens
