/*
 * Builds the chest game screen in code: its objects, their animation clips, and the links from
 * taps and animation moments to the screen's handlers. The builder creates the screen, then runs
 * helpers that each add one part and store references to it in the screen's fields. Cues and
 * button wiring read those fields, so they come after the parts. Parts that are not wanted at the
 * start are built switched off, and several effects start by themselves when their object is
 * switched on, so activating a panel is enough to run them.
 */
#include "content/rewards/ConfettiShower.h"
#include "content/rewards/RewardSprites.h"
#include "content/rewards/SpriteBurst.h"
#include "content/rewards/SunburstRays.h"
#include "content/rewards/TriggerCues.h"
#include "content/screens/RewardLayoutKit.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "ui/ChestButton.h"
#include "ui/ChestGameScreen.h"
#include "ui/KeyIndicator.h"
#include "ui/WatchAdButton.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::Vector2;
using Ease = korvel::UiTween::Ease;
using content::RewardSprites;
using rewards::Caption;
using screens::Clip;
using rewards::Picture;

// AddChest subtracts 1 from both column and row to centre the grid, which fits three columns and
// three rows; changing this number alone would push the chests off centre.
constexpr int kColumns = 3;
constexpr float kCell = 280.0f;       ///< canvas units between chest centres
constexpr float kChestSize = 230.0f;
// Heights of centres from the bottom, from the top down: the prize, the prompt, the grid, the hint, the keys
// and the offers.
constexpr float kPrizeY = 1535.0f;
constexpr float kGridCentreY = 840.0f;
constexpr float kTooltipY = 405.0f;
constexpr float kKeysY = 330.0f;
constexpr float kKeySize = 100.0f;
// Elements anchored at the bottom edge are placed by that edge, so the code takes half their
// height off these centres: a button 170 high goes to 185 - 85 = 100.
constexpr float kButtonY = 185.0f;

korvel::SpritePtr Art(const char* name) { return RewardSprites::Shared().Get(name); }

/// Calls a handler of the screen, if it still lives, from an animation's moment.
auto Event(const korvel::Ref<ChestGameScreen>& screen, void (ChestGameScreen::*handler)()) {
    return [screen, handler] {
        if (ChestGameScreen* live = screen.Get()) (live->*handler)();
    };
}

/// A chest that drops into its cell, jumps and opens when tapped, wiggles for attention and shakes when no
/// key is left; opened, it shows its coins bursting out or the main prize.
ChestButton* AddChest(korvel::Transform* grid, int index, const korvel::Ref<ChestGameScreen>& screen) {
    // Cells fill from left to right, top row first: index 0 is at (-280, 280), index 4 at (0, 0)
    // and index 8 at (280, -280).
    const float x = kCell * static_cast<float>(index % kColumns - 1);
    const float y = -kCell * static_cast<float>(index / kColumns - 1);
    korvel::Button* button = UiBuilder::CreateButton(grid, "Chest", nullptr, Vector2(0.5f), Vector2(kChestSize), Vector2(x, y));
    // The button's own image has no sprite and no colour, because the children added below draw
    // the chest closed and open.
    button->GetComponent<korvel::Image>()->color = korvel::Color::clear();
    button->pressedScale = 0.96f;
    auto* chest = button->gameObject()->AddComponent<ChestButton>();
    // Clips are found by name. "Drop" has to match drop->clip below, which ClipOnEnable fires as a
    // trigger each time the chest is switched on.
    chest->chestAnimator = rewards::Animate(
        *button, {Clip("Drop", 0.4f, Ease::OutBack, 0.6f, 1.0f, 0.0f, 1.0f, Vector2(0.0f, 220.0f), Vector2(0.0f)),
                  Clip("Open", 0.45f, Ease::Bump, 1.0f, 1.18f, 1.0f, 1.0f, Vector2(0.0f), Vector2(0.0f, 70.0f)),
                  Clip("Attention", 0.32f, Ease::Bump, 1.0f, 1.09f, 1.0f, 1.0f, Vector2(0.0f), Vector2(0.0f, 26.0f)),
                  Clip("Resist", 0.16f, Ease::Wave, 1.0f, 1.0f, 1.0f, 1.0f, Vector2(-16.0f, 0.0f), Vector2(16.0f, 0.0f))});
    auto* drop = button->gameObject()->AddComponent<content::ClipOnEnable>();
    drop->animator = chest->chestAnimator;
    drop->clip = "Drop";
    // Times count from switching on, and ClipOnEnable walks the list in order, so entries must be
    // sorted by time; an earlier one placed later would fire late. The landing call comes at 0.3
    // s, before the clip's 0.4 s are over. Each chest makes both calls on the one screen, so the
    // handlers run once per chest when the grid appears.
    drop->events = {{0.0f, Event(screen, &ChestGameScreen::ChestJumpEvent)}, {0.3f, Event(screen, &ChestGameScreen::ChestLandEvent)}};

    korvel::Image* closed = Picture(button->transform(), "ChestClosed", Art("chest_closed"), Vector2(0.5f), Vector2(kChestSize));
    chest->chestObject = closed->gameObject();

    // Rays, open chest, coins and item all hang under this one object, so the opened look is
    // switched on and off as a whole.
    korvel::RectTransform* prize = UiBuilder::CreateFill(button->transform(), "Prize");
    chest->prizeObject = prize->gameObject();
    chest->prizeAnimator = rewards::Animate(*prize, {Clip("Open", 0.35f, Ease::OutBack, 0.8f, 1.0f, 0.4f, 1.0f)});
    // The rays' radius is 0.5 * 230 * 1.3 = 149.5, a little over the half cell of 140, so their
    // faint tips reach just into the neighbouring cells.
    auto* rays = UiBuilder::CreateRect(prize->transform(), "Rays", Vector2(0.5f), Vector2(kChestSize * 1.3f))
                     ->gameObject()->AddComponent<content::SunburstRays>();
    rays->color = palette::gold.WithAlpha(0.45f);
    rays->rays = 10;
    rays->degreesPerSecond = 40.0f;
    Picture(prize->transform(), "ChestOpen", Art("chest_open"), Vector2(0.5f), Vector2(kChestSize));
    // No call to Play is needed: SpriteBurst arms itself when switched on, so showing the prize
    // sets off the coins. It uses only the centre of this rectangle, so the 60-unit size does not
    // limit how far they fly.
    auto* coins = UiBuilder::CreateRect(prize->transform(), "CoinBurst", Vector2(0.5f), Vector2(60.0f), Vector2(0.0f, 20.0f))
                      ->gameObject()->AddComponent<content::SpriteBurst>();
    coins->sprite = Sprite("coin");
    coins->count = 12;
    coins->size = 54.0f;
    coins->speedMin = 450.0f;
    // With the default gravity of 2600, a coin thrown straight up at 900 peaks after about 0.35 s,
    // some 156 units up.
    coins->speedMax = 900.0f;
    coins->spreadDegrees = 55.0f;

    korvel::RectTransform* row = UiBuilder::CreateRect(prize->transform(), "Coins", Vector2(0.5f, 0.0f), Vector2(kChestSize, 80.0f),
                                                       Vector2(0.0f, 10.0f));
    korvel::Text* amount = Caption(row->transform(), "Amount", "75", 62.0f, palette::yellowText, Vector2(0.5f),
                                   Vector2(170.0f, 80.0f), Vector2(-30.0f, 0.0f));
    // Right alignment keeps the number next to its coin whatever its length: the text box ends at
    // -30 + 85 = 55 and the coin begins at 90 - 32 = 58.
    amount->alignment = korvel::TextAnchor::MiddleRight;
    amount->outlineColor = palette::goldRim;
    Picture(row->transform(), "Coin", Sprite("coin"), Vector2(0.5f), Vector2(64.0f), Vector2(90.0f, 0.0f));
    // The whole row is handed over, so the amount and its coin icon can be hidden together when
    // the chest shows an item instead.
    chest->rewards.currency = row->gameObject();
    chest->rewards.currencyAmount = amount;
    korvel::Image* item = Picture(prize->transform(), "BestItem", nullptr, Vector2(0.5f), Vector2(170.0f), Vector2(0.0f, 70.0f));
    chest->rewards.bestItemPreview = item;
    // Stays after the assignments above, so that SetUp finds the chest's objects, animators and
    // reward fields filled in.
    chest->SetUp();

    const korvel::Ref<ChestButton> target(chest);
    button->onClick.AddListener([target] {
        if (ChestButton* live = target.Get()) live->OpenChestButton();
    });
    return chest;
}

/// The main prize above the grid, in a glowing frame.
void AddBestPrize(ChestGameScreen& screen, korvel::Transform* body) {
    // Turns a height from the bottom into an offset from the middle of a canvas 1920 units high:
    // 1535 - 960 = 575.
    korvel::Image* frame = Card(body, "BestPrize", Vector2(520.0f, 340.0f), Vector2(0.0f, kPrizeY - 960.0f));
    frame->color = palette::night.WithAlpha(0.7f);
    // The rays' radius of 280 is more than the frame's half width of 260 and half height of 170,
    // so the glow reaches past its edges.
    auto* rays = UiBuilder::CreateRect(frame->transform(), "Rays", Vector2(0.5f), Vector2(560.0f), Vector2(0.0f, -10.0f))
                     ->gameObject()->AddComponent<content::SunburstRays>();
    rays->color = palette::gold.WithAlpha(0.3f);
    rewards::Ribbon(frame->transform(), "Title", "BEST PRIZE  大奖", palette::coral, palette::coralRim, Vector2(0.5f, 1.0f),
                    Vector2(500.0f, 100.0f), Vector2(0.0f, 30.0f));
    korvel::Image* preview = Picture(frame->transform(), "BestRewardPreview", Art("coin_bag"), Vector2(0.5f), Vector2(250.0f),
                                     Vector2(0.0f, -25.0f));
    preview->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Idle");
    screen.bestRewardPreview = preview;
}

void AddGrid(ChestGameScreen& screen, korvel::Transform* body) {
    // The grid is 3 * 280 = 840 units square and placed by its bottom edge, which gives 840 - 420
    // = 420. Chests inside it are placed from its centre.
    korvel::RectTransform* grid = UiBuilder::CreateRect(body, "Grid", Vector2(0.5f, 0.0f), Vector2(3.0f * kCell),
                                                        Vector2(0.0f, kGridCentreY - 1.5f * kCell));
    const korvel::Ref<ChestGameScreen> target(&screen);
    for (int i = 0; i < ChestGameScreen::PRIZE_COUNT; ++i) screen.chestButtons.emplace_back(AddChest(grid->transform(), i, target));

    // The ribbon's bottom is at 840 + 420 - 5 = 1255 and its top at 1345, which leaves 20 units
    // below the prize frame, whose lower edge is at 1535 - 170 = 1365.
    korvel::Text* choose = rewards::Ribbon(body, "ChooseChest", "CHOOSE A CHEST!  选择宝箱!", palette::sky, palette::ink,
                                           Vector2(0.5f, 0.0f), Vector2(720.0f, 90.0f), Vector2(0.0f, kGridCentreY + 1.5f * kCell - 5.0f));
    // Ribbon returns its text, so the parent is taken to make the whole ribbon pulsate and to give
    // the screen the whole ribbon to hide.
    korvel::GameObject* prompt = choose->transform()->parent()->gameObject();
    prompt->AddComponent<korvel::UiAnimator>()->SetTrigger("Pulsate");
    screen.chooseChest = prompt;

    korvel::Text* tooltip = Label(body, "Tooltip", "Tap a chest to open it  点击宝箱", 40.0f, Vector2(0.5f, 0.0f),
                                  Vector2(900.0f, 60.0f), Vector2(0.0f, kTooltipY - 30.0f));
    tooltip->color = palette::cream;
    screen.tooltipAnimator = rewards::Animate(*tooltip);
    tooltip->gameObject()->SetActive(false);

    for (int i = 0; i < ChestGameScreen::KEYS_PER_PHASE; ++i) {
        // Subtracting 1 centres exactly three keys, at -130, 0 and 130. With another
        // KEYS_PER_PHASE the row would sit off centre, as would the one in AddIntro.
        const float x = (static_cast<float>(i) - 1.0f) * (kKeySize + 30.0f);
        screen.keyIndicators.emplace_back(rewards::KeySlot(body, "Key", Vector2(0.5f, 0.0f), kKeySize, Vector2(x, kKeysY - 0.5f * kKeySize), true));
    }
}

void AddEndButtons(ChestGameScreen& screen, korvel::Transform* body) {
    const rewards::AdOffer more = rewards::AdOfferButton(body, "MoreKeys", ChestGameScreen::REWARDED_KEYS, "+3", Sprite("key"),
                                                         Vector2(0.5f, 0.0f), Vector2(640.0f, 170.0f), Vector2(0.0f, kButtonY - 85.0f));
    // The offer button already comes with an animator, so the extra clip goes to that one instead
    // of a second component.
    more.animator->AddClip(Clip("Attention", 0.4f, Ease::Bump, 1.0f, 1.15f));
    screen.moreKeysButton = more.button;
    screen.moreKeysButtonAnimator = more.animator;
    screen.noThanksButton = rewards::NoThanksButton(body, "NoThanks", "NO, THANKS", Vector2(0.5f, 0.0f), Vector2(0.0f, 0.0f));
    // Continue takes the same place as the more-keys offer, so the two would overlap if they were
    // shown together.
    screen.continueButton = CaptionButton(body, "Continue", "CONTINUE", palette::green, palette::greenRim, Vector2(0.5f, 0.0f),
                                          Vector2(600.0f, 170.0f), Vector2(0.0f, kButtonY - 85.0f));
    // All three start hidden, since they belong to the end of a round; the screen reaches them
    // through these fields.
    for (korvel::Button* button : {screen.moreKeysButton.Get(), screen.noThanksButton.Get(), screen.continueButton.Get()}) {
        button->gameObject()->SetActive(false);
    }
}

/// The chest room's door: a big chest over rays, the three keys counted in, and the button that goes in.
void AddIntro(ChestGameScreen& screen, korvel::Transform* body) {
    korvel::RectTransform* intro = UiBuilder::CreateFill(body, "IntroScreen");
    Backdrop(intro->transform(), 0.96f);
    // AddCues fires this clip by its name and finds the animator with GetComponent on the intro
    // object, so the name and the object must stay the same in both places.
    rewards::Animate(*intro, {Clip("Leave", 0.5f, Ease::InBack, 1.0f, 0.6f, 1.0f, 0.0f)});
    auto* rays = UiBuilder::CreateRect(intro->transform(), "Rays", Vector2(0.5f), Vector2(1100.0f), Vector2(0.0f, 160.0f))
                     ->gameObject()->AddComponent<content::SunburstRays>();
    rays->color = palette::gold.WithAlpha(0.3f);
    rays->rays = 16;
    rewards::Ribbon(intro->transform(), "Title", "CHEST TIME!  宝箱时间!", palette::coral, palette::coralRim, Vector2(0.5f, 1.0f),
                    Vector2(820.0f, 150.0f), Vector2(0.0f, -330.0f));
    korvel::Image* chest = Picture(intro->transform(), "BigChest", Art("chest_closed"), Vector2(0.5f), Vector2(560.0f),
                                   Vector2(0.0f, 160.0f));
    auto* bigChest = chest->gameObject()->AddComponent<content::ClipOnEnable>();
    bigChest->animator = rewards::Animate(*chest, {Clip("Drop", 0.55f, Ease::OutBack, 0.3f, 1.0f, 0.0f, 1.0f,
                                                        Vector2(0.0f, 500.0f), Vector2(0.0f))});
    bigChest->clip = "Drop";
    const korvel::Ref<ChestGameScreen> target(&screen);
    // As with the small chests, the landing call comes shortly before the end of the clip, at 0.45
    // s of 0.55 s.
    bigChest->events = {{0.0f, Event(target, &ChestGameScreen::BigChestAppearEvent)},
                        {0.45f, Event(target, &ChestGameScreen::BigChestLandEvent)}};
    Label(intro->transform(), "Note", "Three keys open three chests  三把钥匙开三个宝箱", 42.0f, Vector2(0.5f), Vector2(1000.0f, 70.0f),
          Vector2(0.0f, -210.0f))->color = palette::cream;
    for (int i = 0; i < ChestGameScreen::KEYS_PER_PHASE; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 170.0f;
        screen.introScreenKeyIndicators.emplace_back(
            rewards::KeySlot(intro->transform(), "IntroKey", Vector2(0.5f), 140.0f, Vector2(x, -340.0f), false));
    }
    korvel::Button* go = CaptionButton(intro->transform(), "GetReward", "OPEN  打开", palette::gold, palette::goldRim,
                                       Vector2(0.5f, 0.0f), Vector2(600.0f, 180.0f), Vector2(0.0f, 200.0f));
    go->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Pulsate");
    go->gameObject()->SetActive(false);
    screen.getRewardButton = go;
    screen.introScreen = intro->gameObject();
}

/// The main prize's panel: the prize over rays, confetti, the item's header or the purse's coins, and claim.
void AddBigReward(ChestGameScreen& screen, korvel::Transform* body) {
    korvel::RectTransform* panel = UiBuilder::CreateFill(body, "BigReward");
    Backdrop(panel->transform(), 0.86f);
    screen.bigRewardAnimator = rewards::Animate(*panel);
    // With its default clip name, "Close", this switches the panel off after that clip has been
    // seen playing and has ended. Without it the full-screen panel would stay active after closing
    // and go on catching taps.
    auto* closing = panel->gameObject()->AddComponent<content::DeactivateAfterClip>();
    closing->animator = screen.bigRewardAnimator;
    auto* rays = UiBuilder::CreateRect(panel->transform(), "Rays", Vector2(0.5f), Vector2(1150.0f), Vector2(0.0f, 120.0f))
                     ->gameObject()->AddComponent<content::SunburstRays>();
    rays->color = palette::gold.WithAlpha(0.45f);
    rays->rays = 18;
    UiBuilder::CreateFill(panel->transform(), "Confetti")->gameObject()->AddComponent<content::ConfettiShower>();
    korvel::Image* preview = Picture(panel->transform(), "BigRewardPreview", Art("coin_bag"), Vector2(0.5f), Vector2(520.0f),
                                     Vector2(0.0f, 120.0f));
    rewards::Animate(*preview, {Clip("Appear", 0.5f, Ease::OutBack, 0.2f, 1.0f, 0.0f, 1.0f)})->SetTrigger("Appear");
    auto* sparkles = UiBuilder::CreateRect(panel->transform(), "Sparkles", Vector2(0.5f), Vector2(100.0f), Vector2(0.0f, 120.0f))
                         ->gameObject()->AddComponent<content::SpriteBurst>();
    sparkles->sprite = Art("sparkle");
    sparkles->count = 18;
    // At 180 the sparkles fly out all round. The weak gravity keeps that shape: over 1.2 s it
    // pulls a sparkle down about 288 units, where the default 2600 would pull it 1872.
    sparkles->spreadDegrees = 180.0f;
    sparkles->gravity = 400.0f;
    sparkles->lifetime = 1.2f;
    sparkles->size = 80.0f;
    screen.bigRewardPreview = preview;

    korvel::Text* header = rewards::Ribbon(panel->transform(), "Header", "NEW CHARACTER!  新角色!", palette::coral, palette::coralRim,
                                           Vector2(0.5f, 1.0f), Vector2(820.0f, 150.0f), Vector2(0.0f, -330.0f));
    screen.bigRewardHeader = header->transform()->parent()->gameObject();
    korvel::RectTransform* coins = UiBuilder::CreateRect(panel->transform(), "Coins", Vector2(0.5f), Vector2(800.0f, 170.0f),
                                                         Vector2(0.0f, -270.0f));
    korvel::Text* amount = Caption(coins->transform(), "Amount", "1.0K", 140.0f, palette::yellowText, Vector2(0.5f),
                                   Vector2(520.0f, 170.0f), Vector2(-80.0f, 0.0f));
    // The number grows to the left, away from its coin: the text box ends at -80 + 260 = 180 and
    // the coin begins at 270 - 75 = 195.
    amount->alignment = korvel::TextAnchor::MiddleRight;
    amount->outlineWidth = 10.0f;
    amount->outlineColor = palette::goldRim;
    Picture(coins->transform(), "Coin", Sprite("coin"), Vector2(0.5f), Vector2(150.0f), Vector2(270.0f, 0.0f));
    screen.bigRewardCurrency = coins->gameObject();
    screen.bigRewardCurrencyText = amount;
    screen.claimButton = CaptionButton(panel->transform(), "Claim", "CLAIM  领取", palette::green, palette::greenRim,
                                       Vector2(0.5f, 0.0f), Vector2(600.0f, 180.0f), Vector2(0.0f, 220.0f));
    screen.claimButton->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Pulsate");
    // Switched off once its children are in place. Each later activation arms the sparkle burst
    // again through SpriteBurst::OnEnable.
    panel->gameObject()->SetActive(false);
    screen.bigReward = panel->gameObject();
}

// Needs AddIntro to have run, because the intro's Ref is copied out of the screen here.
// TriggerCues resets a trigger when it takes it, so a name listed here should be one the screen's
// own animator has no clip for.
void AddCues(ChestGameScreen& screen) {
    auto* cues = screen.gameObject()->AddComponent<content::TriggerCues>();
    cues->animator = screen.animator;
    const korvel::Ref<korvel::GameObject> intro = screen.introScreen;
    const korvel::Ref<ChestGameScreen> target(&screen);
    // A step's delay counts from the step before. The swish comes at once and "Leave" 0.3 s later;
    // as that clip lasts 0.5 s, the intro is gone about 0.8 s after the trigger.
    cues->On("IntroScreenClose", {{0.0f, Event(target, &ChestGameScreen::AwaySwishEvent)},
                                  {0.3f, [intro] {
                                       if (korvel::GameObject* live = intro.Get()) {
                                           // This goes to the intro's own animator, not to the
                                           // screen's animator that the cues watch.
                                           if (auto* clips = live->GetComponent<korvel::UiAnimator>()) clips->SetTrigger("Leave");
                                       }
                                   }}});
    cues->On("Intro", {{0.0f, Event(target, &ChestGameScreen::FastSwishEvent)}});
}

// Dereferences fields set by AddEndButtons, AddIntro and AddBigReward, so it must run after them.
// The chests are not wired here, because AddChest gives each its own listener.
void WireButtons(ChestGameScreen& screen) {
    using rewards::OnClick;
    OnClick(*screen.getRewardButton, &screen, &ChestGameScreen::GetRewardButton);
    OnClick(*screen.claimButton, &screen, &ChestGameScreen::ClaimRewardButton);
    OnClick(*screen.moreKeysButton, &screen, &ChestGameScreen::MoreKeysAdButton);
    OnClick(*screen.noThanksButton, &screen, &ChestGameScreen::NoThanksButton);
    OnClick(*screen.continueButton, &screen, &ChestGameScreen::ContinueButton);
}

}  // namespace

// The order of calls also stacks the parts: the backdrop goes in first, and the intro and the big
// reward come after the grid and buttons they have to cover.
ChestGameScreen* BuildChestGameScreen(korvel::Transform* root) {
    auto* screen = AddScreen<ChestGameScreen>(root, "ChestGameScreen");
    korvel::Transform* body = screen->transform();
    Backdrop(body, 0.9f);
    AddBestPrize(*screen, body);
    AddGrid(*screen, body);
    AddEndButtons(*screen, body);
    AddIntro(*screen, body);
    AddBigReward(*screen, body);
    AddCues(*screen);
    WireButtons(*screen);
    return screen;
}

}  // namespace dashvale::screens
