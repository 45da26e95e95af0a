/*
 * Builds a dimmed dialog card with a title ribbon, a wrapped notice and a round close button, and
 * stores the title and the notice on the screen component it returns.
 */
#include "content/screens/DialogKit.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"
#include "ui/MissionsScreen.h"

namespace dashvale::screens {

using korvel::Vector2;

MissionsScreen* BuildMissionsScreen(korvel::Transform* root) {
    auto* screen = AddScreen<MissionsScreen>(root, "MissionsScreen");
    GiveDialogSounds(*screen);
    Backdrop(screen->transform(), 0.6f);
    korvel::Image* card = Card(screen->transform(), "Card", Vector2(860.0f, 700.0f));
    korvel::Transform* body = card->transform();
    screen->title = Ribbon(body, "MISSIONS  任务", palette::green, palette::greenRim);
    korvel::Text* soon = CardText(body, "ComingSoon", "New missions are on their way!\n新任务即将到来", 56.0f,
                                  Vector2(0.5f), Vector2(760.0f, 260.0f), Vector2(0.0f, -20.0f));
    soon->wrap = true;
    screen->description = soon;
    // The listener keeps a Ref and tests it at each click, so a click after the screen has gone
    // does nothing.
    const korvel::Ref<MissionsScreen> target(screen);
    // Hung on the card's top right corner; the positive offset pushes it up and right, over the
    // edge.
    korvel::Button* back = RoundIconButton(body, "Back", "close", palette::coral, Vector2(1.0f, 1.0f), 130.0f,
                                           Vector2(40.0f, 40.0f));
    back->onClick.AddListener([target] {
        if (target) target->Back(false);
    });
    return screen;
}

}  // namespace dashvale::screens
