/*
 * Builds the strip along the top of the screen with the coin and gem counters.
 * BuildCurrencyCounter stretches a band across the top edge, has AddCounter lay out the two pills
 * on it, and puts CurrencyUI and a UiAnimator on the band itself, so that the hide moves both
 * counters as one. The component then gets the texts, the icons, the gem row and the payout
 * curves.
 */
#include "content/screens/ScreenKit.h"
#include "content/screens/ScreenLayouts.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiTween.h"
#include "ui/CurrencyUI.h"

namespace dashvale::screens {
namespace {

using korvel::UiBuilder;
using korvel::Vector2;

constexpr float kPillWidth = 380.0f;
constexpr float kPillHeight = 92.0f;
constexpr float kIconSize = 112.0f;  ///< overhangs the pill's left end, as a coin laid on the counter
constexpr float kPlusSize = 70.0f;
constexpr float kGap = 12.0f;

// What AddCounter hands back for wiring into CurrencyUI: plain pointers into the screen tree, read
// only while the counter is being built.
struct Counter {
    korvel::GameObject* row;
    korvel::Text* amount;
    korvel::RectTransform* icon;
};

/// The amount sits between the icon and the "+" button and never reaches under either of them.
Counter AddCounter(korvel::Transform* bar, const char* name, const char* icon, float x) {
    korvel::Image* pill = UiBuilder::CreateImage(bar, name, Sprite("pill"), Vector2(0.0f, 0.5f),
                                                 Vector2(kPillWidth, kPillHeight), Vector2(x, 0.0f));
    pill->type = korvel::Image::Type::Sliced;
    pill->color = palette::night.WithAlpha(0.78f);
    korvel::Image* iconImage = UiBuilder::CreateImage(pill->transform(), "Icon", Sprite(icon), Vector2(0.0f, 0.5f),
                                                      Vector2(kIconSize), Vector2(-kIconSize * 0.3f, 0.0f));
    // The icon hangs out by 0.3 of its size, so 78.4 of it covers the pill and the text starts at
    // 90.4. That leaves 380 - 90.4 - 70 - 24 = 195.6 for the amount, which ends at 286, one gap
    // short of the button at 298.
    const float textLeft = kIconSize * 0.7f + kGap;
    const float textWidth = kPillWidth - textLeft - kPlusSize - 2.0f * kGap;
    korvel::Text* amount = Label(pill->transform(), "Amount", "0", 54.0f, Vector2(0.0f, 0.5f),
                                 Vector2(textWidth, kPillHeight), Vector2(textLeft, 2.0f));
    amount->alignment = korvel::TextAnchor::MiddleLeft;
    korvel::Button* plus = UiBuilder::CreateButton(pill->transform(), "Add", Sprite("circle"), Vector2(1.0f, 0.5f),
                                                   Vector2(kPlusSize), Vector2(-kGap, 0.0f));
    plus->GetComponent<korvel::Image>()->color = palette::green;
    Label(plus->transform(), "Plus", "+", 60.0f, Vector2(0.5f), Vector2(kPlusSize), Vector2(0.0f, 4.0f));
    return {pill->gameObject(), amount, iconImage->GetComponent<korvel::RectTransform>()};
}

}  // namespace

CurrencyUI* BuildCurrencyCounter(korvel::Transform* root) {
    korvel::RectTransform* band = UiBuilder::CreateRect(root, "Currency", Vector2(0.5f, 1.0f), Vector2(0.0f, 150.0f));
    // The band was created with width 0; between anchors at both top corners that means exactly as
    // wide as the root.
    band->SetAnchorMin(Vector2(0.0f, 1.0f));
    band->SetAnchorMax(Vector2(1.0f, 1.0f));
    band->SetPivot(Vector2(0.5f, 1.0f));
    const Counter coins = AddCounter(band->transform(), "Coins", "coin", 70.0f);
    const Counter gems = AddCounter(band->transform(), "Gems", "gem", 70.0f + kPillWidth + 90.0f);

    auto* currency = band->gameObject()->AddComponent<CurrencyUI>();
    auto* animator = band->gameObject()->AddComponent<korvel::UiAnimator>();
    // Its own name for the hide: the counter slides up out of the screen as it fades.
    korvel::UiTween hide;
    hide.name = "HIDE";
    hide.duration = 0.2f;
    hide.ease = korvel::UiTween::Ease::InCubic;
    hide.alphaTo = 0.0f;
    // Centred in the 150 high band, the icons reach down to 131, so a rise of 120 leaves a sliver
    // that the fade has to hide.
    hide.offsetTo = Vector2(0.0f, 120.0f);
    animator->AddClip(hide);
    currency->animator = animator;
    // A payout's icons shoot out fast and settle, pop in a little large, then ease off and speed into the counter.
    currency->currencyExplosionAnimationCurve = korvel::AnimationCurve({{0.0f, 0.0f, 0.0f, 2.4f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // Keys read as time, value, slope in, slope out: from 0.3 of full size to a peak of 1.25 at
    // 0.45 of the run, then down to 1.
    currency->currencyScaleCurve =
        korvel::AnimationCurve({{0.0f, 0.3f, 0.0f, 5.0f}, {0.45f, 1.25f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    currency->currencyFlyAnimationCurve = korvel::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.2f, 0.0f}});
    currency->coinsText = coins.amount;
    currency->gemsText = gems.amount;
    currency->gemsRow = gems.row;
    currency->coinIconTransform = coins.icon;
    currency->gemIconTransform = gems.icon;
    return currency;
}

}  // namespace dashvale::screens
