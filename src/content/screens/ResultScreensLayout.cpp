#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenLayouts.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "ui/GameOverScreen.h"
#include "ui/GameUI.h"
#include "ui/LevelCompleteScreen.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::Vector2;

constexpr korvel::Vector2 kCardSize{840.0f, 900.0f};

korvel::Text* Headline(korvel::Transform* card, const std::string& text) {
    korvel::Image* ribbon = UiBuilder::CreateImage(card, "Ribbon", Sprite("button"), Vector2(0.5f, 1.0f),
                                                   Vector2(700.0f, 150.0f), Vector2(0.0f, 60.0f));
    ribbon->color = palette::coral;
    ribbon->borderScale = 0.7f;
    korvel::Text* headline = Label(ribbon->transform(), "Headline", text, 84.0f, Vector2(0.5f), Vector2(680.0f, 140.0f),
                                   Vector2(0.0f, 8.0f));
    headline->outlineColor = palette::coralRim;
    return headline;
}

korvel::Button* ContinueButton(korvel::Transform* card) {
    return CaptionButton(card, "Continue", "CONTINUE", palette::green, palette::greenRim, Vector2(0.5f, 0.0f),
                         Vector2(560.0f, 170.0f), Vector2(0.0f, -70.0f));
}

}  // namespace

LevelCompleteScreen* BuildLevelCompleteScreen(korvel::Transform* root) {
    auto* screen = AddScreen<LevelCompleteScreen>(root, "LevelCompleteScreen");
    Backdrop(screen->transform());
    korvel::Image* card = Card(screen->transform(), "Card", kCardSize, Vector2(0.0f, 40.0f));
    screen->headlineText = Headline(card->transform(), "FINISHED!");
    korvel::Image* crown = UiBuilder::CreateImage(card->transform(), "Crown", Sprite("crown"), Vector2(0.5f, 1.0f),
                                                  Vector2(220.0f), Vector2(0.0f, -170.0f));
    crown->preserveAspect = true;
    crown->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Pulsate");
    korvel::Text* place = Label(card->transform(), "Place", "1<size=60>st</size>", 210.0f, Vector2(0.5f),
                                Vector2(700.0f, 260.0f), Vector2(0.0f, -40.0f));
    place->color = palette::yellowText;
    place->outlineWidth = 10.0f;
    screen->placeText = place;
    korvel::Text* caption = Label(card->transform(), "PlaceCaption", "PLACE  名次", 54.0f, Vector2(0.5f),
                                  Vector2(700.0f, 80.0f), Vector2(0.0f, -200.0f));
    caption->color = palette::ink;
    caption->outlineWidth = 0.0f;
    caption->shadowOffset = Vector2(0.0f);
    korvel::Button* next = ContinueButton(card->transform());
    screen->continueButton = next;
    const korvel::Ref<LevelCompleteScreen> target(screen);
    next->onClick.AddListener([target] {
        if (target) target->Continue();
    });
    return screen;
}

GameOverScreen* BuildGameOverScreen(korvel::Transform* root) {
    auto* screen = AddScreen<GameOverScreen>(root, "GameOverScreen");
    Backdrop(screen->transform());
    korvel::Image* card = Card(screen->transform(), "Card", Vector2(840.0f, 600.0f));
    Headline(card->transform(), "GAME OVER");
    korvel::Button* retry = ContinueButton(card->transform());
    retry->onClick.AddListener([] {
        if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
        if (GameLogic* gameLogic = The::gameLogic.Get()) gameLogic->RestartScene(LevelCompleteScreen::RESTART_DELAY);
    });
    return screen;
}

}  // namespace dashvale::screens
