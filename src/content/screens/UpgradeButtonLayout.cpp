/*
 * Builds an upgrade card as a tree of UI nodes and hands its parts to an UpgradeButton component,
 * which the caller gets back. BuildUpgradeButton does the assembly, and the helpers before it make
 * the foot strips, their contents, the warning and the badge. The card leaves here in a resting
 * state: the price strip shows, while the advertisement strip and the badge are off and the
 * warning is transparent. From then on the component changes the card through the references
 * stored here, and a tap on the card reaches it as Click().
 */
#include "content/screens/MenuSprites.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiTween.h"
#include "ui/UpgradeButton.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::Vector2;

// The sheen, the title and the percentage take their widths from this size too, so they follow
// when the card is resized.
constexpr Vector2 kCard(300.0f, 360.0f);
constexpr Vector2 kStrip(250.0f, 76.0f);  ///< the price strip along the card's foot

// Gives the name under which MenuSprites is asked for the type's icon. The switch has no default,
// so a compiler that warns about unhandled enum values can point out a new type; at run time such
// a value falls through to the speed icon.
const char* IconOf(UpgradeType type) {
    switch (type) {
        case UpgradeType::Speed: return "speed";
        case UpgradeType::CoinBonus: return "coin_bonus";
        case UpgradeType::StartBoost: return "start_boost";
    }
    return "speed";
}

/// The darker strip at the card's foot that carries the price (or the advertisement's "free").
korvel::Image* Strip(korvel::Transform* card, const char* name, korvel::Color color) {
    // Both of the card's strips are made here with the same anchor, size and offset, so they cover
    // each other exactly and one of them has to be off.
    korvel::Image* strip = UiBuilder::CreateImage(card, name, Sprite("pill"), Vector2(0.5f, 0.0f), kStrip,
                                                  Vector2(0.0f, 26.0f));
    // Slicing keeps the pill's rounded ends in shape when it is stretched to 250 by 76.
    strip->type = korvel::Image::Type::Sliced;
    strip->color = color;
    strip->raycastTarget = false;
    return strip;
}

/// An icon and a label side by side, centred in the strip.
korvel::Text* StripContent(korvel::Transform* strip, korvel::SpritePtr iconSprite, const char* text,
                           korvel::Ref<korvel::Image>* iconOut) {
    // The icon starts at 18 and is 60 wide, so it ends at 78. The label starts at 84 and ends at
    // 84 + 160 = 244, just inside the strip's 250.
    korvel::Image* icon = UiBuilder::CreateImage(strip, "Icon", std::move(iconSprite), Vector2(0.0f, 0.5f),
                                                 Vector2(60.0f), Vector2(18.0f, 2.0f));
    icon->raycastTarget = false;
    // `iconOut` may be null; the advertisement strip passes null because its icon is not needed
    // again.
    if (iconOut) *iconOut = icon;
    korvel::Text* label = Label(strip, "Label", text, 50.0f, Vector2(0.0f, 0.5f), Vector2(160.0f, kStrip.y),
                                Vector2(84.0f, 3.0f));
    // Left alignment keeps the text next to the icon whether the price has two digits or five.
    label->alignment = korvel::TextAnchor::MiddleLeft;
    return label;
}

/// "金币不足" over the card for a moment when a tap finds the coins short: it fades in rising and out again.
korvel::UiAnimator* NotEnoughCoins(korvel::Transform* card) {
    korvel::Text* warning = Label(card, "NotEnoughCoins", "金币不足!", 46.0f, Vector2(0.5f, 1.0f),
                                  Vector2(360.0f, 70.0f), Vector2(0.0f, 40.0f));
    warning->color = palette::coral;
    warning->outlineColor = korvel::Color::white();
    // The warning object stays switched on and is hidden by its alpha alone, so the animator on it
    // can run at any time.
    warning->gameObject()->AddComponent<korvel::CanvasGroup>()->alpha = 0.0f;
    auto* animator = warning->gameObject()->AddComponent<korvel::UiAnimator>();
    korvel::UiTween pop;
    pop.name = "Pop";
    pop.duration = 1.1f;
    // Bump goes to the target values and back within the 1.1 seconds: alpha runs 0, 1, 0, so the
    // warning ends as invisible as it began and needs no step to hide it.
    pop.ease = korvel::UiTween::Ease::Bump;
    pop.scaleFrom = 0.8f;
    pop.scaleTo = 1.1f;
    pop.alphaFrom = 0.0f;
    pop.alphaTo = 1.0f;
    pop.offsetTo = Vector2(0.0f, 46.0f);
    animator->AddClip(pop);
    // Nothing is played here; the caller keeps the animator and sets off the clip by its name,
    // "Pop".
    return animator;
}

/// A red badge with "!" on the card's corner: something free is on offer here.
korvel::GameObject* AttentionBadge(korvel::Transform* card) {
    // Anchored to the top right corner and moved 14 units further out both ways, so the badge
    // overhangs the card.
    korvel::Image* badge = UiBuilder::CreateImage(card, "Attention", Sprite("circle"), Vector2(1.0f),
                                                  Vector2(70.0f), Vector2(14.0f, 14.0f));
    badge->color = korvel::Color::FromHex(0xFF3B5C);
    badge->raycastTarget = false;
    Label(badge->transform(), "Mark", "!", 52.0f, Vector2(0.5f), Vector2(70.0f), Vector2(0.0f, 3.0f));
    badge->gameObject()->AddComponent<korvel::UiAnimator>()->SetTrigger("Pulsate");
    return badge->gameObject();
}

}  // namespace

// `x` is the card's offset from the parent's bottom centre, so the caller spaces the cards. `type`
// settles the node's name, the title and the icon.
UpgradeButton* BuildUpgradeButton(korvel::Transform* parent, UpgradeType type, float x) {
    const MenuSprites& sprites = MenuSprites::Shared();
    korvel::Button* button = UiBuilder::CreateButton(parent, "Upgrade" + std::string(UpgradeButton::TypeName(type)),
                                                     sprites.Get("upgrade_active"), Vector2(0.5f, 0.0f), kCard,
                                                     Vector2(x, 0.0f));
    korvel::Transform* card = button->transform();
    auto* upgrade = button->gameObject()->AddComponent<UpgradeButton>();
    upgrade->type = type;
    upgrade->button = button;
    upgrade->backgroundImage = button->GetComponent<korvel::Image>();
    upgrade->backgroundImage->borderScale = 0.6f;
    auto* animator = button->gameObject()->AddComponent<korvel::UiAnimator>();
    korvel::UiTween still;  // at rest the three cards keep still; the offer alone pulsates
    still.name = "Idle";
    still.duration = 0.0f;
    animator->AddClip(still);
    upgrade->buttonAnimator = animator;

    // A sheen over the card's upper part, in the card's own shape.
    korvel::Image* shine = UiBuilder::CreateImage(card, "Shine", upgrade->backgroundImage->sprite, Vector2(0.5f, 1.0f),
                                                  Vector2(kCard.x - 16.0f, kCard.y * 0.46f), Vector2(0.0f, -8.0f));
    // Uses the card's sprite at 300 - 16 = 284 by 360 * 0.46 = 165.6 units. It is sliced with a
    // smaller border scale than the card's 0.6, to suit the smaller shape.
    shine->type = korvel::Image::Type::Sliced;
    shine->borderScale = 0.45f;
    shine->color = korvel::Color(1.0f, 1.0f, 1.0f, 0.1f);
    shine->raycastTarget = false;
    upgrade->shineMaskImage = shine;

    upgrade->titleText = Label(card, "Title", UpgradeButton::Title(type), 50.0f, Vector2(0.5f, 1.0f),
                               Vector2(kCard.x, 70.0f), Vector2(0.0f, -16.0f));
    korvel::Image* icon = UiBuilder::CreateImage(card, "Icon", sprites.Get(IconOf(type)), Vector2(0.5f),
                                                 Vector2(104.0f), Vector2(0.0f, 40.0f));
    icon->raycastTarget = false;
    upgrade->icon = icon;
    // "100%" here and "200" in the price strip are only starting texts, replaced through
    // percentageText and priceText.
    upgrade->percentageText = Label(card, "Percentage", "100%", 52.0f, Vector2(0.5f), Vector2(kCard.x, 64.0f),
                                    Vector2(0.0f, -38.0f));

    korvel::Image* price = Strip(card, "Price", palette::night.WithAlpha(0.55f));
    // StripContent writes the coin icon straight into the component's field, so the icon can be
    // changed later along with the price.
    upgrade->priceText = StripContent(price->transform(), Sprite("coin"), "200", &upgrade->currencyIcon);
    upgrade->normalContent = price->gameObject();
    korvel::Image* free = Strip(card, "Advertisement", palette::gold);
    korvel::Text* freeLabel = StripContent(free->transform(), sprites.Get("video"), "免费", nullptr);
    freeLabel->outlineColor = palette::goldRim;
    upgrade->adContent = free->gameObject();
    // The advertisement strip lies exactly over the price strip, so it starts switched off; swap
    // the two through adContent and normalContent.
    free->gameObject()->SetActive(false);

    upgrade->attentionObject = AttentionBadge(card);
    // The badge got its "Pulsate" trigger when it was built, but it stays hidden until something
    // free is on offer.
    upgrade->attentionObject->SetActive(false);
    upgrade->notEnoughCoinsAnimator = NotEnoughCoins(card);

    const korvel::Ref<UpgradeButton> target(upgrade);
    // The listener holds a Ref and tests it on each tap, so a tap without a live UpgradeButton is
    // ignored.
    button->onClick.AddListener([target] {
        if (target) target->Click();
    });
    return upgrade;
}

}  // namespace dashvale::screens
