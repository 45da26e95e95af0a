/*
 * Builds the reward card and the button groups of the results screen and wires their parts into
 * LevelCompleteScreen. AddRewardPanels creates the card, then fills it with three panels that lie
 * in the same place and start hidden; the experience panel also gets a model view looking at a
 * stage built far from the track. Parts the screen itself works with are stored in its fields,
 * while the pieces its cues animate come back in ResultPanels. AddResultButtons builds the groups
 * for the foot of the screen, hidden as well, so showing the right one is left to the screen.
 */
#include "content/screens/LevelCompletePanels.h"

#include <cmath>

#include "content/rewards/ConfettiShower.h"
#include "content/rewards/RewardCatalogue.h"
#include "content/rewards/RewardSprites.h"
#include "content/rewards/SpriteBurst.h"
#include "content/rewards/SunburstRays.h"
#include "content/screens/RewardLayoutKit.h"
#include "content/screens/ScreenKit.h"
#include "items/CurrencyInventoryItem.h"
#include "items/InventoryItem.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiModelView.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/WatchAdButton.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::Vector2;
using korvel::Vector3;
using Ease = korvel::UiTween::Ease;
using rewards::Caption;
using screens::Clip;
using rewards::Picture;

constexpr Vector2 kCardSize{940.0f, 520.0f};
constexpr float kCardY = 640.0f;           ///< from the bottom
// The height also sets the camera distance in AddModelStage, so a taller rectangle moves the
// camera back and keeps the model's scale against the canvas.
constexpr Vector2 kModelSize{560.0f, 330.0f};
constexpr float kModelFieldOfView = 30.0f;  ///< degrees
/// Far above any track, where nothing else stands: the model view's camera sees only the reward there.
constexpr Vector3 kStagePosition{0.0f, 2000.0f, 0.0f};
constexpr float kBarTrackWidth = 700.0f;
constexpr float kBarHeight = 64.0f;
constexpr float kMainButtonY = 220.0f;
constexpr float kNoThanksY = 70.0f;
constexpr Vector2 kMainButton{660.0f, 170.0f};

// Makes an animated rectangle centred in its parent and returns it switched off. With the default
// size and position it covers the whole card, so two such panels shown together would overlap. The
// claim glow passes its own size and offset instead.
korvel::GameObject* Panel(korvel::Transform* parent, const char* name, Vector2 size = kCardSize, Vector2 position = Vector2(0.0f)) {
    korvel::RectTransform* panel = UiBuilder::CreateRect(parent, name, Vector2(0.5f), size, position);
    rewards::Animate(*panel);
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

// Fills the panel for the gems earned in the place. The panel goes both to the screen, as
// receivedGemsHolderObject, and to the returned panels, so two owners can switch the same object.
// The "+20" is just the text the label is built with; the screen holds the label through
// gemsReceivedText.
void AddGemsPanel(LevelCompleteScreen& screen, ResultPanels& panels, korvel::Transform* card) {
    korvel::GameObject* gems = Panel(card, "ReceivedGems");
    Caption(gems->transform(), "Title", "REWARD  奖励", 56.0f, palette::ink, Vector2(0.5f, 1.0f), Vector2(800.0f, 90.0f),
            Vector2(0.0f, -40.0f))->outlineWidth = 0.0f;
    korvel::Image* icon = Picture(gems->transform(), "GemIcon", Sprite("gem"), Vector2(0.5f), Vector2(200.0f), Vector2(-150.0f, -20.0f));
    icon->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Pulsate");
    screen.gemIconTransform = icon->GetComponent<korvel::RectTransform>();
    korvel::Text* amount = Caption(gems->transform(), "Amount", "+20", 150.0f, korvel::Color::FromHex(0x8CF0FF),
                                   Vector2(0.5f), Vector2(420.0f, 220.0f), Vector2(170.0f, -20.0f));
    amount->alignment = korvel::TextAnchor::MiddleLeft;
    amount->outlineWidth = 11.0f;
    amount->outlineColor = korvel::Color::FromHex(0x0B2F85);
    screen.gemsReceivedText = amount;
    // The burst has the same size and offset as the gem icon, so its gems come from where the icon
    // stands. Move the two together.
    auto* burst = UiBuilder::CreateRect(gems->transform(), "Burst", Vector2(0.5f), Vector2(200.0f), Vector2(-150.0f, -20.0f))
                      ->gameObject()->AddComponent<content::SpriteBurst>();
    burst->sprite = Sprite("gem");
    burst->size = 60.0f;
    burst->delay = 0.25f;
    screen.receivedGemsHolderObject = gems;
    panels.gemsPanel = gems;
}

// The counterpart of AddGemsPanel for a bonus level's coins. It has no burst, and the panel itself
// is recorded in the returned panels alone; the screen gets the icon's rectangle and the amount
// label.
void AddBonusPanel(LevelCompleteScreen& screen, ResultPanels& panels, korvel::Transform* card) {
    korvel::GameObject* bonus = Panel(card, "BonusCoins");
    Caption(bonus->transform(), "Title", "BONUS LEVEL!  奖励关卡", 58.0f, palette::coral, Vector2(0.5f, 1.0f),
            Vector2(860.0f, 90.0f), Vector2(0.0f, -40.0f))->outlineColor = palette::coralRim;
    korvel::Image* coin = Picture(bonus->transform(), "CoinIcon", Sprite("coin"), Vector2(0.5f), Vector2(200.0f),
                                  Vector2(-170.0f, -20.0f));
    coin->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Pulsate");
    screen.bonusCurrencyHolder = coin->GetComponent<korvel::RectTransform>();
    korvel::Text* amount = Caption(bonus->transform(), "Amount", "1.0K", 150.0f, palette::yellowText, Vector2(0.5f),
                                   Vector2(460.0f, 220.0f), Vector2(130.0f, -20.0f));
    amount->alignment = korvel::TextAnchor::MiddleLeft;
    amount->outlineWidth = 11.0f;
    amount->outlineColor = palette::goldRim;
    screen.bonusCurrencyText = amount;
    panels.bonusPanel = bonus;
}

/// The reward model's stage: a pivot that spins and bobs, holding the item copy or the gem purse.
void AddModelStage(LevelCompleteScreen& screen, korvel::Transform* root, korvel::UiModelView& view) {
    // The root parameter serves to reach the engine and nothing else. The stage is created without
    // a parent, so it stands outside the canvas hierarchy and the view finds it through
    // view.model.
    korvel::Engine& engine = root->engine();
    korvel::GameObject* stage = engine.CreateGameObject("RewardStage");
    stage->transform()->SetPosition(kStagePosition);
    // The item and purse holders both hang under the pivot, so turning or bobbing the pivot moves
    // whichever of them is showing.
    korvel::Transform* pivot = engine.CreateGameObject("RewardPivot", stage->transform())->transform();
    korvel::Transform* item = engine.CreateGameObject("ItemRewardHolder", pivot)->transform();
    korvel::GameObject* purseHolder = engine.CreateGameObject("CurrencyRewardHolder", pivot);
    screen.rewardPivot = pivot;
    screen.itemRewardHolder = item;
    screen.currencyRewardHolder = purseHolder;
    // Without a gem purse in the catalogue the holder stays empty and currencyRewardObject is left
    // unset. Otherwise a copy is made under the holder, and the catalogue's own purse is not
    // altered. The authored orientation is applied to the holder rather than to the copy.
    if (const CurrencyInventoryItem* purse = content::RewardCatalogue::For(engine).gemPurse.get()) {
        CurrencyInventoryItem* copy = engine.Instantiate(purse, purseHolder->transform());
        copy->gameObject()->name = purse->gameObject()->name;
        LevelCompleteScreen::PlaceOnStage(*purseHolder->transform(), purse->levelCompleteScreenOrientation);
        copy->SetupForUI(LevelCompleteScreen::REWARD_MODEL_RENDER_QUEUE);
        screen.currencyRewardObject = copy;
    }
    // The purse starts hidden while the item holder stays active, so an item is what the stage
    // shows until the screen switches them.
    purseHolder->SetActive(false);
    view.model = stage->transform();
    // The camera distance below is derived from this angle. The height seen at distance d is 2 * d
    // * tan(15 degrees), and it has to equal 2 * 330 = 660 canvas units, so d is about 1232
    // divided by CANVAS_UNITS_PER_STAGE_UNIT. A narrower angle therefore pushes the camera further
    // away to keep the same framing.
    view.fieldOfView = kModelFieldOfView;
    // Frames the rectangle's height in stage units, the scale the authored poses are placed at.
    // Frames twice the rectangle's height in stage units, so a long vehicle turning on the spot stays inside.
    view.distance = 2.0f * kModelSize.y / LevelCompleteScreen::CANVAS_UNITS_PER_STAGE_UNIT /
                    (2.0f * std::tan(0.5f * kModelFieldOfView * korvel::math::Deg2Rad));
}

/// The experience bar: a dark track, and a fill whose right edge the screen moves.
void AddProgressBar(LevelCompleteScreen& screen, korvel::Transform* panel) {
    korvel::Image* track = UiBuilder::CreateImage(panel, "ProgressTrack", Sprite("pill"), Vector2(0.5f, 0.0f),
                                                  Vector2(kBarTrackWidth, kBarHeight), Vector2(0.0f, 50.0f));
    track->type = korvel::Image::Type::Sliced;
    track->color = palette::night.WithAlpha(0.85f);
    // The fill gets an area of its own, 8 units inside the track at the top and bottom, whose
    // width is exactly PROGRESS_BAR_WIDTH. The fill's size is counted against that width.
    korvel::RectTransform* area = UiBuilder::CreateRect(track->transform(), "FillArea", Vector2(0.5f),
                                                        Vector2(LevelCompleteScreen::PROGRESS_BAR_WIDTH, kBarHeight - 16.0f));
    korvel::Image* fill = UiBuilder::CreateImage(area->transform(), "Fill", Sprite("pill"), Vector2(0.0f, 0.5f),
                                                 Vector2(0.0f, kBarHeight - 16.0f));
    fill->type = korvel::Image::Type::Sliced;
    fill->color = palette::gold;
    korvel::RectTransform* bar = fill->GetComponent<korvel::RectTransform>();
    // The anchors span the area from left to right, so the fill's real width is the area's width
    // plus sizeDelta.x. The pivot on the left edge keeps that side in place when the size changes.
    bar->SetAnchorMin(Vector2(0.0f, 0.5f));
    bar->SetAnchorMax(Vector2(1.0f, 0.5f));
    bar->SetPivot(Vector2(0.0f, 0.5f));
    bar->SetAnchoredPosition(Vector2(0.0f));
    // Starts the bar empty: PROGRESS_BAR_WIDTH plus a delta of -PROGRESS_BAR_WIDTH is 0. A delta
    // of half that negative width gives a half-full bar, and a delta of 0 a full one.
    bar->SetSizeDelta(Vector2(-LevelCompleteScreen::PROGRESS_BAR_WIDTH, kBarHeight - 16.0f));
    screen.rewardProgressBar = bar;
    korvel::Text* percent = Label(track->transform(), "Percent", "0%", 46.0f, Vector2(0.5f), Vector2(300.0f, kBarHeight),
                                  Vector2(0.0f, 2.0f));
    screen.rewardProgressText = percent;
    Picture(track->transform(), "Gift", Sprite("star"), Vector2(1.0f, 0.5f), Vector2(100.0f), Vector2(30.0f, 0.0f));
}

void AddXpPanel(LevelCompleteScreen& screen, ResultPanels& panels, korvel::Transform* card) {
    korvel::GameObject* xp = Panel(card, "RewardProgress");
    Caption(xp->transform(), "Title", "NEXT REWARD  下一个奖励", 50.0f, palette::ink, Vector2(0.5f, 1.0f),
            Vector2(860.0f, 80.0f), Vector2(0.0f, -30.0f))->outlineWidth = 0.0f;

    // Created before the model's rectangle so the rays and confetti lie behind the reward. Being a
    // Panel it starts hidden, and as a child of the experience panel it cannot be seen unless that
    // panel is shown too.
    korvel::GameObject* glow = Panel(xp->transform(), "ClaimGlow", Vector2(900.0f), Vector2(0.0f, 40.0f));
    auto* rays = UiBuilder::CreateRect(glow->transform(), "Rays", Vector2(0.5f), Vector2(640.0f))
                     ->gameObject()->AddComponent<content::SunburstRays>();
    rays->color = palette::gold.WithAlpha(0.5f);
    rays->rays = 14;
    auto* confetti = UiBuilder::CreateRect(glow->transform(), "Confetti", Vector2(0.5f), Vector2(900.0f, 900.0f))
                         ->gameObject()->AddComponent<content::ConfettiShower>();
    confetti->pieces = 60;
    confetti->duration = 2.5f;
    panels.claimGlow = glow;

    // The animator sits on this outer rectangle and the model view on a child that fills it, so
    // ZoomIn and Pop scale the picture of the model without touching the stage, whose pivot has
    // its own motion.
    korvel::RectTransform* pop = UiBuilder::CreateRect(xp->transform(), "ModelPop", Vector2(0.5f), kModelSize, Vector2(0.0f, 35.0f));
    panels.modelAnimator = rewards::Animate(*pop, {Clip("ZoomIn", 0.45f, Ease::OutBack, 0.2f, 1.0f, 0.0f, 1.0f),
                                                   Clip("Pop", 0.45f, Ease::Bump, 1.0f, 1.2f)});
    korvel::RectTransform* space = UiBuilder::CreateFill(pop->transform(), "RewardObjectSpace");
    auto* view = space->gameObject()->AddComponent<korvel::UiModelView>();
    screen.rewardObjectSpace = space;
    // Needs the view component made just above, since it gives the view its model, angle and
    // distance.
    AddModelStage(screen, card, *view);

    // The amount and its gem icon share one holder, so a single switch shows both. It starts
    // hidden, like the purse model on the stage.
    korvel::RectTransform* purse = UiBuilder::CreateRect(xp->transform(), "CurrencyHolder", Vector2(0.5f), Vector2(400.0f, 100.0f),
                                                         Vector2(200.0f, -60.0f));
    korvel::Text* gems = Caption(purse->transform(), "Amount", "+100", 76.0f, korvel::Color::FromHex(0x8CF0FF), Vector2(0.5f),
                                 Vector2(300.0f, 100.0f), Vector2(-30.0f, 0.0f));
    gems->outlineColor = korvel::Color::FromHex(0x0B2F85);
    Picture(purse->transform(), "Gem", Sprite("gem"), Vector2(0.5f), Vector2(80.0f), Vector2(140.0f, 0.0f));
    screen.currencyText = gems;
    screen.currencyHolder = purse->gameObject();
    purse->gameObject()->SetActive(false);

    korvel::Text* fresh = rewards::Ribbon(xp->transform(), "NewReward", "NEW REWARD!  新奖励!", palette::coral, palette::coralRim,
                                          Vector2(0.5f, 1.0f), Vector2(620.0f, 110.0f), Vector2(0.0f, 10.0f));
    // Ribbon returns the text, whose parent is the coloured band. The band is what gets animated,
    // hidden and recorded, because switching the text alone would leave an empty ribbon on the
    // card.
    korvel::GameObject* freshBand = fresh->transform()->parent()->gameObject();
    rewards::Animate(*freshBand->transform());
    freshBand->SetActive(false);
    panels.newRewardLabel = freshBand;

    AddProgressBar(screen, xp->transform());
    panels.xpPanel = xp;
}

// Builds one advert offer with its way out, in a hidden holder that fills the parent, and writes
// the results through the reference parameters. Those are the screen's own fields, so they are set
// when the call returns. The amountText pointer may be null when the caller has no use for the
// label, as with the claim offer, whose caption is fixed.
void AddOffer(korvel::Transform* parent, const char* name, const char* placement, const char* amount, korvel::SpritePtr icon,
              korvel::Ref<korvel::Button>& button, korvel::Ref<korvel::Text>* amountText, korvel::Ref<korvel::Button>& noThanks,
              korvel::Ref<korvel::GameObject>& group, LevelCompleteScreen* screen, bool animated) {
    korvel::RectTransform* holder = UiBuilder::CreateFill(parent, name);
    // The 85 is half the button's height of 170, which turns the centre height of 220 into a
    // bottom edge at 135.
    const rewards::AdOffer offer = rewards::AdOfferButton(holder->transform(), "Watch", placement, amount, std::move(icon),
                                                          Vector2(0.5f, 0.0f), kMainButton, Vector2(0.0f, kMainButtonY - 85.0f));
    button = offer.button;
    if (amountText) *amountText = offer.amount;
    korvel::Button* way = rewards::NoThanksButton(holder->transform(), "NoThanks", "NO, THANKS", Vector2(0.5f, 0.0f),
                                                  Vector2(0.0f, kNoThanksY - 55.0f));
    noThanks = way;
    // The screen has one pair of animator fields for its offers, so a second animated offer would
    // overwrite the first. That is why just the double-gems call passes the screen and true.
    if (animated && screen) {
        screen->watchAdButtonAnimator = offer.animator;
        screen->noThanksButtonAnimator = rewards::Animate(*way);
    }
    holder->gameObject()->SetActive(false);
    group = holder->gameObject();
}

}  // namespace

void AddScreenShade(korvel::Transform* root) {
    // The loop value is both the vertical anchor and the choice of band: 1 gives the top one, 520
    // high, and 0 the bottom one, 340 high.
    for (const float top : {1.0f, 0.0f}) {
        korvel::Image* band = UiBuilder::CreateImage(root, top > 0.5f ? "ShadeTop" : "ShadeBottom", nullptr,
                                                     Vector2(0.5f, top), Vector2(0.0f, top > 0.5f ? 520.0f : 340.0f));
        korvel::RectTransform* rect = band->GetComponent<korvel::RectTransform>();
        // Spreads the anchors across the parent's width. The width of 0 passed at creation then
        // means no difference from the parent, so the band reaches both sides on any screen width.
        rect->SetAnchorMin(Vector2(0.0f, top));
        rect->SetAnchorMax(Vector2(1.0f, top));
        band->color = palette::night.WithAlpha(0.35f);
        // The bands cover large parts of the screen and must not take touches meant for what lies
        // beneath.
        band->raycastTarget = false;
    }
}

ResultPanels AddRewardPanels(LevelCompleteScreen& screen, korvel::Transform* root) {
    ResultPanels panels;
    korvel::Image* card = Card(root, "RewardContent", kCardSize);
    korvel::RectTransform* rect = card->GetComponent<korvel::RectTransform>();
    // The offset is for the card's bottom edge, hence the bottom pivot set next: 640 - 260 = 380.
    // That equals the height of the buttons area, so the card stands directly on top of it.
    rect->Anchor(Vector2(0.5f, 0.0f), kCardSize, Vector2(0.0f, kCardY - 0.5f * kCardSize.y));
    rect->SetPivot(Vector2(0.5f, 0.0f));
    card->color = palette::card.WithAlpha(0.94f);
    screen.rewardContent = card->gameObject();
    AddGemsPanel(screen, panels, card->transform());
    AddBonusPanel(screen, panels, card->transform());
    AddXpPanel(screen, panels, card->transform());
    return panels;
}

// Fills the lower 380 units with four groups stacked in the same place: continue, double, bonus
// and claim. They start hidden, and two shown together would cover each other.
void AddResultButtons(LevelCompleteScreen& screen, korvel::Transform* root) {
    korvel::RectTransform* area = UiBuilder::CreateRect(root, "Buttons", Vector2(0.5f, 0.0f), Vector2(1080.0f, 380.0f),
                                                        Vector2(0.0f, 0.0f));
    area->SetPivot(Vector2(0.5f, 0.0f));
    korvel::Transform* buttons = area->transform();

    korvel::RectTransform* next = UiBuilder::CreateFill(buttons, "ContinueContent");
    screen.continueButton = CaptionButton(next->transform(), "Continue", "CONTINUE", palette::green, palette::greenRim,
                                          Vector2(0.5f, 0.0f), Vector2(600.0f, 170.0f), Vector2(0.0f, kMainButtonY - 85.0f));
    next->gameObject()->SetActive(false);
    screen.continueButtonContent = next->gameObject();

    // The placement constants name the advert placement for the offer. The amounts are starting
    // texts, and the screen can change them through the label fields passed here.
    AddOffer(buttons, "DoubleContent", LevelCompleteScreen::REWARDED_DOUBLE, "+40", Sprite("gem"), screen.doubleButton,
             &screen.adGemsText, screen.doubleNoThanksButton, screen.doubleButtonContent, &screen, true);
    AddOffer(buttons, "BonusContent", LevelCompleteScreen::REWARDED_BONUS, "5.0K", Sprite("coin"), screen.bonusLevelAdButton,
             &screen.bonusAdRewardText, screen.bonusNoThanksButton, screen.bonusLevelButtonContent, nullptr, false);
    AddOffer(buttons, "RewardContent", LevelCompleteScreen::REWARDED_ITEM, "CLAIM  领取", nullptr, screen.getRewardButton,
             nullptr, screen.rewardNoThanksButton, screen.rewardButtonContent, nullptr, false);

    // Reads the group that the last AddOffer call has just stored, so this has to stay after it.
    // The two notes become children of the claim group and disappear with it.
    korvel::Transform* claim = screen.rewardButtonContent->transform();
    korvel::Text* later = Label(claim, "DeclineReward", "You can still unlock it in the shop  稍后可在商店解锁", 36.0f,
                                Vector2(0.5f, 0.0f), Vector2(1000.0f, 60.0f), Vector2(0.0f, 310.0f));
    later->color = palette::cream;
    later->gameObject()->SetActive(false);
    screen.declineRewardText = later;
    // Has the same offset and size as the other note, so at most one of the two should be active
    // at a time.
    korvel::Text* lost = Label(claim, "LoseReward", "The gems will be lost!  宝石将会消失!", 40.0f, Vector2(0.5f, 0.0f),
                               Vector2(1000.0f, 60.0f), Vector2(0.0f, 310.0f));
    lost->color = korvel::Color::FromHex(0xFFB3C1);
    lost->gameObject()->SetActive(false);
    screen.loseRewardText = lost;
}

}  // namespace dashvale::screens
