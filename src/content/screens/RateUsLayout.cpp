/*
 * Builds the rating dialog: a face with a question, a row of stars, the rate button and a quiet
 * way out. The stars are wired to a StarController on their row, while the rate and "No thanks"
 * buttons call the screen itself. The parts that the screen handles later, such as the question
 * block, the star slots and the two buttons, are stored on it as they are made. The thank-you clip
 * is added to the screen's own animator under a name, to be played after a rating.
 */
#include "content/screens/DialogKit.h"
#include "content/screens/MenuSprites.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiTween.h"
#include "ui/RateUsScreen.h"
#include "ui/Star.h"
#include "ui/StarController.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::Vector2;

constexpr int kStars = 5;
// Ten more than a star's size, which leaves a gap of 10 between neighbours; the row is 150 * 5 =
// 750 wide.
constexpr float kStarSpacing = 150.0f;
constexpr float kStarSize = 140.0f;

/// The thanks after a rating: the card holds still, then sinks away.
korvel::UiTween ThankYouClip() {
    korvel::UiTween clip;
    clip.name = "CloseThankYou";
    // Taken from the screen's constant, so the clip lasts as long as whatever else is timed by it.
    clip.duration = RateUsScreen::THANK_YOU_SECONDS;
    // The cubic start is what makes the card seem to hold still: at half time only 0.5^3 = 0.125
    // of the way is done, so the scale is still 0.99 and the alpha 0.875.
    clip.ease = korvel::UiTween::Ease::InCubic;
    clip.scaleFrom = 1.0f;
    clip.scaleTo = 0.92f;
    clip.alphaFrom = 1.0f;
    clip.alphaTo = 0.0f;
    return clip;
}

// Face and question share one holder, which is returned so that the screen can treat them as a
// single block.
korvel::RectTransform* AddLoveTheGame(korvel::Transform* card) {
    korvel::RectTransform* holder = UiBuilder::CreateRect(card, "LoveTheGame", Vector2(0.5f, 1.0f), Vector2(800.0f, 420.0f),
                                                          Vector2(0.0f, -120.0f));
    korvel::Image* face = UiBuilder::CreateImage(holder->transform(), "Face", Sprite("emote"), Vector2(0.5f, 1.0f),
                                                 Vector2(230.0f));
    // Keeps the face in proportion inside its square box should the sprite not be square.
    face->preserveAspect = true;
    face->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Idle");
    korvel::Text* question = CardText(holder->transform(), "Question", "DO YOU LOVE THE GAME?\n喜欢这个游戏吗？", 58.0f,
                                      Vector2(0.5f, 0.0f), Vector2(800.0f, 170.0f), Vector2(0.0f, 0.0f));
    question->wrap = true;
    return holder;
}

// Builds the row and shares it out: the controller gets the Star components and the screen gets
// the slots around them, both in order from left to right, so an index means the same star in
// either list.
StarController* AddStars(korvel::Transform* card, RateUsScreen* screen) {
    korvel::RectTransform* row = UiBuilder::CreateRect(card, "Stars", Vector2(0.5f, 1.0f),
                                                       Vector2(kStarSpacing * kStars, kStarSize), Vector2(0.0f, -590.0f));
    const MenuSprites& sprites = MenuSprites::Shared();
    auto* controller = row->gameObject()->AddComponent<StarController>();
    // Set before the loop, because each button is created with `emptyStar` as its sprite.
    controller->emptyStar = sprites.Get("star_empty");
    controller->fullStar = sprites.Get("star_full");
    controller->pressedStar = sprites.Get("star_pressed");
    const korvel::Ref<StarController> target(controller);
    for (int i = 0; i < kStars; ++i) {
        // Centres the row on 0: the middle index is 0.5 * 4 = 2, so the stars stand at -300, -150,
        // 0, 150 and 300.
        const float x = kStarSpacing * (static_cast<float>(i) - 0.5f * static_cast<float>(kStars - 1));
        // The holder grows in as the screen opens; the star inside pops when pressed, each on its own.
        korvel::RectTransform* holder = UiBuilder::CreateRect(row->transform(), "Slot" + std::to_string(i + 1),
                                                              Vector2(0.5f), Vector2(kStarSize), Vector2(x, 0.0f));
        korvel::Button* button = UiBuilder::CreateButton(holder->transform(), "Star" + std::to_string(i + 1),
                                                         controller->emptyStar, Vector2(0.5f), Vector2(kStarSize));
        button->gameObject()->AddComponent<korvel::UiAnimator>();
        auto* star = button->gameObject()->AddComponent<Star>();
        star->myImage = button->GetComponent<korvel::Image>();
        controller->stars.emplace_back(star);
        screen->stars.emplace_back(holder);
        // Declared inside the loop so that each listener keeps its own star; the controller is
        // shared. Both are tested, since either may be gone by the time of a click.
        const korvel::Ref<Star> pressed(star);
        button->onClick.AddListener([target, pressed] {
            if (target && pressed) target->StarPressed(pressed.Get());
        });
    }
    return controller;
}

korvel::CanvasGroup* AddNoThanks(korvel::Transform* card, RateUsScreen* screen) {
    korvel::Button* button = UiBuilder::CreateButton(card, "NoThanks", nullptr, Vector2(0.5f, 0.0f),
                                                     Vector2(460.0f, 100.0f), Vector2(0.0f, 30.0f));
    // The button's image is made clear, so only the caption is seen while the whole 460 by 100
    // area belongs to the button.
    button->GetComponent<korvel::Image>()->color = korvel::Color::clear();
    korvel::Text* caption = CardText(button->transform(), "Caption", "No thanks  不用了", 46.0f, Vector2(0.5f),
                                     Vector2(460.0f, 100.0f), Vector2(0.0f));
    caption->color = palette::ink.WithAlpha(0.6f);
    const korvel::Ref<RateUsScreen> target(screen);
    button->onClick.AddListener([target] {
        if (target) target->NoThanksButton();
    });
    // The group covers button and caption together, so the screen can fade both with one alpha.
    return button->gameObject()->AddComponent<korvel::CanvasGroup>();
}

}  // namespace

RateUsScreen* BuildRateUsScreen(korvel::Transform* root) {
    auto* screen = AddScreen<RateUsScreen>(root, "RateUsScreen");
    GiveDialogSounds(*screen);
    // Relies on AddScreen having given the screen its animator.
    screen->animator->AddClip(ThankYouClip());
    Backdrop(screen->transform(), 0.65f);
    korvel::Image* card = Card(screen->transform(), "Card", Vector2(880.0f, 1120.0f), Vector2(0.0f, 40.0f));
    korvel::Transform* body = card->transform();
    // Wider than the other dialogs' ribbons: the title is long in both its languages.
    screen->title = Ribbon(body, "RATE US  给我们评分", palette::coral, palette::coralRim, 800.0f);
    screen->loveTheGame = AddLoveTheGame(body);
    AddStars(body, screen);
    // This and "No thanks" are placed from the card's bottom edge, at 150 and 30, while the
    // question and the stars count from the top; a change to the card's height therefore changes
    // only the space between the two pairs.
    korvel::Button* rate = CaptionButton(body, "Rate", "RATE  评分", palette::green, palette::greenRim, Vector2(0.5f, 0.0f),
                                         Vector2(560.0f, 170.0f), Vector2(0.0f, 150.0f));
    screen->rateUsButton = rate;
    const korvel::Ref<RateUsScreen> target(screen);
    rate->onClick.AddListener([target] {
        if (target) target->RateButton();
    });
    screen->noThanksButton = AddNoThanks(body, screen);
    return screen;
}

}  // namespace dashvale::screens
