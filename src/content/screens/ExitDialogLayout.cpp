/*
 * Builds the dialog that asks before the game is left: a dimmed backdrop, a card with the
 * question, and two buttons. The buttons only forward to Yes() and No() on ExitGameScreen, which
 * holds the decision; the layout also gives it the question and the quit caption as texts it can
 * reach.
 */
#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/Text.h"
#include "ui/ExitGameScreen.h"

namespace dashvale::screens {

ExitGameScreen* BuildExitGameScreen(korvel::Transform* root) {
    using korvel::Vector2;
    auto* screen = AddScreen<ExitGameScreen>(root, "ExitGameScreen");
    // A dialog over whatever is showing: the screen behind stays open and keeps its place in the order.
    screen->closePreviousMenu = false;
    screen->autoOrder = false;
    Backdrop(screen->transform(), 0.65f);
    korvel::Image* card = Card(screen->transform(), "Card", Vector2(860.0f, 640.0f));
    korvel::Text* question = Label(card->transform(), "Title", "EXIT THE GAME?", 70.0f, Vector2(0.5f, 1.0f),
                                   Vector2(800.0f, 200.0f), Vector2(0.0f, -70.0f));
    question->color = palette::ink;
    question->outlineWidth = 0.0f;
    question->shadowOffset = Vector2(0.0f);
    // Lets a longer question break into a second line within the 200 high box.
    question->wrap = true;
    screen->exitTitleText = question;

    // Both buttons are measured from the card's bottom edge: CANCEL fills 60 to 210 and this one
    // 230 to 380, with 20 between them.
    korvel::Button* yes = CaptionButton(card->transform(), "Yes", "EXIT GAME", palette::coral, palette::coralRim,
                                        Vector2(0.5f, 0.0f), Vector2(600.0f, 150.0f), Vector2(0.0f, 230.0f));
    screen->quitButtonText = ButtonCaption(*yes);
    korvel::Button* no = CaptionButton(card->transform(), "No", "CANCEL", palette::sky, palette::ink,
                                       Vector2(0.5f, 0.0f), Vector2(600.0f, 150.0f), Vector2(0.0f, 60.0f));
    // The back flag belongs on CANCEL and not on EXIT GAME, so that whatever acts on it ends in
    // No().
    no->backButton = true;
    // Captured by value and tested in both listeners, so that a press without a screen does
    // nothing.
    const korvel::Ref<ExitGameScreen> target(screen);
    yes->onClick.AddListener([target] {
        if (target) target->Yes();
    });
    no->onClick.AddListener([target] {
        if (target) target->No();
    });
    return screen;
}

}  // namespace dashvale::screens
