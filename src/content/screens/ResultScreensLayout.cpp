/*
 * Builds the screen after a race and the smaller game over dialog. The race screen has two bodies
 * side by side: the finish content, with the place and the rewards, and the practice card. The
 * builders store their widgets on the screen as they go, and AddRewardPanels also returns handles
 * to the panels, which AddCues ties to the triggers of the screen's animator. Buttons are wired
 * last, when the fields that hold them are filled. Game over needs none of this: its one button
 * restarts the scene through the global game logic.
 */
#include "content/rewards/ConfettiShower.h"
#include "content/rewards/SpriteBurst.h"
#include "content/rewards/SunburstRays.h"
#include "content/rewards/TriggerCues.h"
#include "content/screens/LevelCompletePanels.h"
#include "content/screens/RewardLayoutKit.h"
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
using Ease = korvel::UiTween::Ease;
using content::TriggerCues;

constexpr Vector2 kPlacePanel{900.0f, 560.0f};

/// The place, big and gold in the upper third, over turning rays, with the congratulations on a ribbon; the
/// screen's title and the hint after a lost race go on `screenBody`.
void AddPlacePanel(LevelCompleteScreen& screen, korvel::Transform* root, korvel::Transform* screenBody) {
    // Goes under `root`, the finish content, so it disappears with it when that is switched off.
    korvel::RectTransform* finish = UiBuilder::CreateRect(root, "Place", Vector2(0.5f, 1.0f), kPlacePanel,
                                                          Vector2(0.0f, -200.0f));
    // Made first among the panel's children, so the crown and the number made later are drawn over
    // it.
    auto* rays = UiBuilder::CreateRect(finish->transform(), "Rays", Vector2(0.5f), Vector2(760.0f), Vector2(0.0f, 40.0f))
                     ->gameObject()->AddComponent<content::SunburstRays>();
    rays->color = palette::gold.WithAlpha(0.35f);
    korvel::RectTransform* holder = UiBuilder::CreateRect(finish->transform(), "PlaceHolder", Vector2(0.5f),
                                                          Vector2(700.0f, 300.0f), Vector2(0.0f, 70.0f));
    // The screen is given the holder rather than the number, so that crown, number and suffix
    // shift as one.
    screen.finishContentHolder = holder;
    rewards::Picture(holder->transform(), "Crown", Sprite("crown"), Vector2(0.5f, 1.0f), Vector2(150.0f), Vector2(-40.0f, 40.0f))
        ->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Idle");
    // The number ends where the suffix begins, so a second digit grows to the left; the holder's shift
    // brings a two-digit place back to the middle.
    korvel::Text* number = Label(holder->transform(), "Place", "1", 250.0f, Vector2(0.5f), Vector2(420.0f, 300.0f),
                                 Vector2(-190.0f, 0.0f));
    // Right alignment fixes the joint with the suffix: this box is 420 wide around -190 and ends
    // at 20, and the suffix's box, 200 wide around 120, begins at 20. Moving or resizing either
    // box opens a gap or makes them overlap.
    number->alignment = korvel::TextAnchor::MiddleRight;
    number->color = palette::yellowText;
    number->outlineWidth = 14.0f;
    number->outlineColor = palette::goldRim;
    number->shadowOffset = Vector2(0.0f, -18.0f);
    screen.placeNumberText = number;
    korvel::Text* suffix = Label(holder->transform(), "Suffix", "st", 110.0f, Vector2(0.5f), Vector2(200.0f, 160.0f),
                                 Vector2(120.0f, 40.0f));
    // The counterpart of the number's right alignment: the suffix grows away from the joint,
    // whatever its letters.
    suffix->alignment = korvel::TextAnchor::MiddleLeft;
    suffix->color = palette::yellowText;
    suffix->outlineWidth = 9.0f;
    suffix->outlineColor = palette::goldRim;
    screen.placeSuffixText = suffix;
    screen.congratsText = rewards::Ribbon(finish->transform(), "Congrats", "YOU'RE THE BEST!", palette::coral,
                                          palette::coralRim, Vector2(0.5f, 0.0f), Vector2(760.0f, 130.0f), Vector2(0.0f, 20.0f));
    // On the screen's body and not in the finish content, so switching that off does not take the
    // hint along; the same holds for the results line below.
    korvel::Text* hint = Label(screenBody, "Hint", "Flip in the air to go faster!  空翻加速!", 42.0f,
                               Vector2(0.5f, 1.0f), Vector2(960.0f, 120.0f), Vector2(0.0f, -800.0f));
    hint->wrap = true;
    hint->color = palette::cream;
    screen.hintText = hint;
    screen.gameHud = Label(screenBody, "Results", "RACE RESULTS  比赛结果", 44.0f, Vector2(0.5f, 1.0f), Vector2(900.0f, 70.0f),
                           Vector2(0.0f, -145.0f));
}

/// The practice race's own end: no rewards, one button.
void AddPracticePanel(LevelCompleteScreen& screen, korvel::Transform* root) {
    // A sibling of the finish content, so either can be shown without the other.
    korvel::Image* card = Card(root, "PracticeContent", Vector2(860.0f, 460.0f), Vector2(0.0f, 120.0f));
    rewards::Picture(card->transform(), "Check", Sprite("check"), Vector2(0.5f, 1.0f), Vector2(170.0f), Vector2(0.0f, 60.0f));
    korvel::Text* title = Label(card->transform(), "Title", "PRACTICE COMPLETE!", 72.0f, Vector2(0.5f), Vector2(800.0f, 110.0f),
                                Vector2(0.0f, 40.0f));
    title->color = palette::ink;
    title->outlineWidth = 0.0f;
    korvel::Text* note = Label(card->transform(), "Note", "练习完成  Now race for real!", 46.0f, Vector2(0.5f),
                               Vector2(800.0f, 80.0f), Vector2(0.0f, -70.0f));
    note->color = palette::ink;
    note->outlineWidth = 0.0f;
    note->shadowOffset = Vector2(0.0f);
    card->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Appear");
    // The screen keeps the card's object, so one switch covers the check mark and both texts.
    screen.practiceContent = card->gameObject();
}

/// What the screen's own triggers play on its panels, and the sounds the animations carry.
void AddCues(LevelCompleteScreen& screen, const ResultPanels& panels) {
    // The cues sit on the screen's object and listen to its animator: a trigger set there by name
    // runs the list of actions registered for it below. The names have to match those the screen
    // sets, letter for letter.
    auto* cues = screen.gameObject()->AddComponent<TriggerCues>();
    cues->animator = screen.animator;
    const korvel::Ref<LevelCompleteScreen> target(&screen);
    // The actions run long after this function has returned, so they hold Refs to the panels and
    // not the `panels` argument.
    const korvel::Ref<korvel::GameObject> gems = panels.gemsPanel, xp = panels.xpPanel, bonus = panels.bonusPanel,
                                          claimGlow = panels.claimGlow, newReward = panels.newRewardLabel;
    const korvel::Ref<korvel::UiAnimator> model = panels.modelAnimator;
    // Makes an action that activates an object and then plays a clip on it, in that order, so the
    // clip starts on an active object. An object without an animator is simply shown, and one that
    // has gone is skipped.
    auto show = [](const korvel::Ref<korvel::GameObject>& object, const char* clip) {
        return [object, clip] {
            if (korvel::GameObject* live = object.Get()) {
                live->SetActive(true);
                if (auto* clips = live->GetComponent<korvel::UiAnimator>()) clips->SetTrigger(clip);
            }
        };
    };
    auto hide = [](const korvel::Ref<korvel::GameObject>& object) {
        return [object] {
            if (korvel::GameObject* live = object.Get()) live->SetActive(false);
        };
    };
    // Turns a method of the screen into an action, so that calls to the screen can stand in the
    // same lists as the panel changes.
    auto event = [target](void (LevelCompleteScreen::*handler)()) {
        return [target, handler] {
            if (LevelCompleteScreen* live = target.Get()) (live->*handler)();
        };
    };
    // The number before each action is its delay after the trigger. The panel appears at 0 and the
    // screen is told at 0.1, when the panel is already active.
    cues->On("ShowRewardProgress", {{0.0f, show(gems, "Appear")}, {0.1f, event(&LevelCompleteScreen::RewardProgressAppear)}});
    // Swaps the gems and bonus panels for the XP panel at once, then tells the screen at 0.1 and
    // zooms the model in at 0.4. The list is not in order of time: RewardZoomIn stands last but is
    // due at 0, ahead of the model's own zoom.
    cues->On("ShowXpProgress", {{0.0f, hide(gems)},
                                {0.0f, hide(bonus)},
                                {0.0f, show(xp, "Appear")},
                                {0.1f, event(&LevelCompleteScreen::RewardProgressAppear)},
                                {0.4f, [model] {
                                     if (korvel::UiAnimator* pop = model.Get()) pop->SetTrigger("ZoomIn");
                                 }},
                                {0.0f, event(&LevelCompleteScreen::RewardZoomIn)}});
    // Everything here is due at once. The model pops instead of zooming in, yet the screen gets
    // the same RewardZoomIn call as in the XP cue, so a change to that handler affects both.
    cues->On("ShowClaimReward", {{0.0f, show(claimGlow, "Show")},
                                 {0.0f, show(newReward, "Pop")},
                                 {0.0f, [model] {
                                      if (korvel::UiAnimator* pop = model.Get()) pop->SetTrigger("Pop");
                                  }},
                                 {0.0f, event(&LevelCompleteScreen::RewardZoomIn)}});
    // The bonus panel is tied to a bool of the animator and not to a trigger. "ShowXpProgress"
    // above hides the same panel, so a change to one has to take the other into account.
    auto* bonusSwitch = screen.gameObject()->AddComponent<content::ShowWhileBool>();
    bonusSwitch->animator = screen.animator;
    bonusSwitch->parameter = LevelCompleteScreen::BONUS_BOOL;
    bonusSwitch->target = panels.bonusPanel;
}

// Every button is dereferenced without a test, so all seven fields must be filled before this is
// called. The three "no thanks" buttons share one handler, which therefore cannot tell from the
// call which offer was refused.
void WireButtons(LevelCompleteScreen& screen) {
    using rewards::OnClick;
    OnClick(*screen.continueButton, &screen, &LevelCompleteScreen::ContinueButton);
    OnClick(*screen.doubleButton, &screen, &LevelCompleteScreen::DoubleButton);
    OnClick(*screen.doubleNoThanksButton, &screen, &LevelCompleteScreen::NoThanksButton);
    OnClick(*screen.bonusLevelAdButton, &screen, &LevelCompleteScreen::BonusAdButton);
    OnClick(*screen.bonusNoThanksButton, &screen, &LevelCompleteScreen::NoThanksButton);
    OnClick(*screen.getRewardButton, &screen, &LevelCompleteScreen::AdRewardButton);
    OnClick(*screen.rewardNoThanksButton, &screen, &LevelCompleteScreen::NoThanksButton);
}

// Anchored to the card's top edge and raised by 60, so the ribbon stands out above the card.
korvel::Text* Headline(korvel::Transform* card, const std::string& text) {
    return rewards::Ribbon(card, "Ribbon", text, palette::coral, palette::coralRim, Vector2(0.5f, 1.0f),
                           Vector2(700.0f, 150.0f), Vector2(0.0f, 60.0f));
}

}  // namespace

LevelCompleteScreen* BuildLevelCompleteScreen(korvel::Transform* root) {
    auto* screen = AddScreen<LevelCompleteScreen>(root, "LevelCompleteScreen");
    korvel::Transform* body = screen->transform();
    // No backdrop over the middle: the racer stands there, and a claimed skin is shown on it.
    AddScreenShade(body);
    // What a race pays, place and rewards together: the practice race shows none of it.
    korvel::Transform* finish = UiBuilder::CreateFill(body, "FinishContent")->transform();
    screen->finishContent = finish->gameObject();
    AddPlacePanel(*screen, finish, body);
    AddPracticePanel(*screen, body);
    // The panels go into the finish content, while the buttons below go on the body and so do not
    // vanish with it.
    const ResultPanels panels = AddRewardPanels(*screen, finish);
    AddResultButtons(*screen, body);
    // Needs the handles from AddRewardPanels, so it cannot move above that call.
    AddCues(*screen, panels);
    // Has to follow the calls that create the buttons.
    WireButtons(*screen);
    return screen;
}

// A dialog without stored widgets: the screen component is returned as AddScreen made it, and the
// button does not refer to it.
GameOverScreen* BuildGameOverScreen(korvel::Transform* root) {
    auto* screen = AddScreen<GameOverScreen>(root, "GameOverScreen");
    Backdrop(screen->transform());
    korvel::Image* card = Card(screen->transform(), "Card", Vector2(840.0f, 600.0f));
    Headline(card->transform(), "GAME OVER");
    korvel::Button* retry = CaptionButton(card->transform(), "Continue", "CONTINUE", palette::green, palette::greenRim,
                                          Vector2(0.5f, 0.0f), Vector2(560.0f, 170.0f), Vector2(0.0f, -70.0f));
    // Nothing is captured: both globals are looked up at the click and tested separately, so a
    // missing GameUI costs only the feedback and the restart still goes ahead. The delay is the
    // level complete screen's constant, so changing it there changes this restart too.
    retry->onClick.AddListener([] {
        if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
        if (GameLogic* gameLogic = The::gameLogic.Get()) gameLogic->RestartScene(LevelCompleteScreen::RESTART_DELAY);
    });
    return screen;
}

}  // namespace dashvale::screens
