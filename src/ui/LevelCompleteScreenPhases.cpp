// The gem, bonus and experience phases of the results screen, their payouts and their advertisements.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "catalogue/ResourceManager.h"
#include "config/GameConfigSource.h"
#include "game/The.h"
#include "korvel/core/Format.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Curves.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "racers/Player.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "ui/GameUI.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/SdkCalls.h"
#include "ui/WatchAdButton.h"

namespace dashvale {
namespace {

constexpr float PAYOUT_LEAD_IN = 0.25f;      ///< s before the icons fly
constexpr float PAYOUT_BASE_SECONDS = 1.5f;  ///< s the flight of a payout takes at least
constexpr float PAYOUT_SECONDS_PER_ICON = 0.02f;
// Limits just the time added per icon; the animation itself is given the full count.
constexpr int PAYOUT_MAX_ICONS = 40;
constexpr float PAYOUT_SETTLE = 0.5f;
constexpr float PAYOUT_POS_Z = -20.0f;
constexpr float XP_FILL_RATE = 2.0f;  ///< the bar fills in 0.5 s

/// A currency amount as the whole units a payout flies; fractions are dropped and the range is held.
int WholeUnits(double amount) {
    // The negated comparison also sends NaN to 0, together with zero and negative amounts. An
    // amount of 12.9 becomes 12.
    if (!(amount > 0.0)) return 0;
    // Converting a double beyond the int range is undefined in C++, so larger amounts stop at the
    // int maximum.
    if (amount >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(amount);
}

std::string Plus(int amount) { return korvel::Format("+{0}", amount); }

void SetText(const korvel::Ref<korvel::Text>& label, const std::string& text) {
    if (korvel::Text* target = label.Get()) target->text = text;
}

void ShowObject(korvel::Component* component, bool show) {
    if (component) component->gameObject()->SetActive(show);
}

/// Moves a rectangle's right edge to `offset` from its right anchor, its left edge staying where it is.
void SetRightEdge(korvel::RectTransform& rect, float offset) {
    // The position refers to the pivot, so the left edge is worked out before the size changes. A
    // bar 650 wide with a centred pivot at x -325 has its left edge at -650; an offset of -325
    // then gives width 325 and x -487.5, which leaves that edge at -650.
    const float left = rect.anchoredPosition().x - rect.sizeDelta().x * rect.pivot().x;
    const float width = offset - left;
    rect.SetSizeDelta(korvel::Vector2(width, rect.sizeDelta().y));
    rect.SetAnchoredPosition(korvel::Vector2(left + width * rect.pivot().x, rect.anchoredPosition().y));
}

void CheckAdAgain(const korvel::Ref<korvel::Button>& button) {
    if (WatchAdButton* offer = button ? button->GetComponent<WatchAdButton>() : nullptr) offer->CheckAd(false);
}

// Null is an accepted result: GetCurrencySequence then starts the icons at the counter's own
// transform.
korvel::Transform* TransformOf(korvel::Component* component) { return component ? component->transform() : nullptr; }

}  // namespace

float LevelCompleteScreen::PayoutSeconds(int count) {
    // A count of 100 is held to 40, giving 1.5 + 0.8 = 2.3 s; zero or a negative count gives 1.5
    // s.
    return PAYOUT_BASE_SECONDS + PAYOUT_SECONDS_PER_ICON * static_cast<float>(std::clamp(count, 0, PAYOUT_MAX_ICONS));
}

float LevelCompleteScreen::RewardProgressFraction(float progress, int goal) {
    // With a goal of 20, 5 gives 0.25, and 23 is held at 1, so the bar cannot run past its end.
    return korvel::math::Clamp01(korvel::math::InverseLerp(0.0f, static_cast<float>(goal), progress));
}

void LevelCompleteScreen::SetRewardProgress(float newProgress) {
    const float fraction = RewardProgressFraction(newProgress, rewardGoal);
    if (korvel::RectTransform* bar = rewardProgressBar.Get()) {
        // A quarter filled puts the right edge at -650 + 162.5 = -487.5.
        SetRightEdge(*bar, -PROGRESS_BAR_WIDTH + PROGRESS_BAR_WIDTH * fraction);
    }
    // Rounded down, so 100% appears only when the bar is full; a fraction of 0.999 reads 99%.
    SetText(rewardProgressText, korvel::Format("{0}%", static_cast<int>(std::floor(fraction * 100.0f))));
}

// With nextScreen false the routine returns to the phase awaiting it, which then shows its offer.
// With true, used after a watched advertisement, it calls Continue and so moves on to the
// experience phase.
korvel::Routine LevelCompleteScreen::GetCurrencySequence(CurrencyType currencyType, int currencyCount,
                                                         korvel::Ref<korvel::Transform> currencyAnimationPosition,
                                                         bool nextScreen) {
    ShowGroup(continueButtonContent, false);
    ToggleButtons(false);
    co_await korvel::WaitForSeconds{PAYOUT_LEAD_IN};
    GameUI* gameUI = The::gameUI.Get();
    if (CurrencyUI* counter = gameUI ? gameUI->currency.Get() : nullptr) {
        const korvel::Transform* from = currencyAnimationPosition.Get();
        counter->PlayCurrencyAnimation(currencyType, currencyCount, from ? *from : *counter->transform(), false,
                                       PAYOUT_POS_Z, true);
    }
    // Raised even when there is no counter to animate, because Continue needs it to go on to the
    // experience phase.
    rewardProgressShown = true;
    // The flight is not awaited itself; this pause is reckoned from the count to cover it.
    co_await korvel::WaitForSeconds{PayoutSeconds(currencyCount)};
    ToggleButtons(false);
    co_await korvel::WaitForSeconds{PAYOUT_SETTLE};
    if (nextScreen) Continue();
}

korvel::Routine LevelCompleteScreen::GemPhase() {
    const NorvanGameConfig& config = GameConfigSource::Current();
    if (GameUI* gameUI = The::gameUI.Get()) {
        gameUI->UnhideCurrency(true);
        if (KeysUI* keys = gameUI->keys.Get()) keys->Show();
    }
    const int gems = Var::GetRaceGemReward(PlayerPlace());
    SetText(gemsReceivedText, Plus(gems));
    SetText(adGemsText, Plus(config.gemsForAdCount));
    co_await korvel::WaitForSeconds{1.0f};

    if (korvel::UiAnimator* screenAnimator = animator.Get()) screenAnimator->SetTrigger(SHOW_REWARD_PROGRESS_TRIGGER);
    co_await korvel::WaitForEndOfFrame{};
    co_await korvel::WaitForSeconds{0.5f};

    // The handle goes into a field before it is awaited, so that StopRewardPhase can reach the
    // payout as well as the phase.
    currencySequence_ = StartCoroutine(
        GetCurrencySequence(CurrencyType::Gems, gems, TransformOf(gemIconTransform.Get()), false));
    co_await currencySequence_;

    ShowGroup(doubleButtonContent, true);
    // The whole set is enabled while the decline button is still hidden. It appears after the
    // configured timeout, and until then the offer stands alone.
    ToggleButtons(true);
    ShowObject(doubleNoThanksButton.Get(), false);
    co_await korvel::WaitForSeconds{config.noThanksButtonTimeout};
    ShowObject(doubleNoThanksButton.Get(), true);
}

// The phase is stopped before the payout it waits on, so it cannot resume and bring up its offer
// or decline button later.
void LevelCompleteScreen::StopRewardPhase() {
    StopCoroutine(rewardSequence_);
    StopCoroutine(currencySequence_);
}

void LevelCompleteScreen::DoubleButton() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    ToggleButtons(false);
    const korvel::Ref<LevelCompleteScreen> self(this);
    // The callback may come after the screen has gone, hence the check on self. After a watched
    // advertisement the buttons stay disabled for the payout; otherwise the offer is checked again
    // and the buttons come back, so the player can retry or decline.
    SdkCalls::ShowRewarded(REWARDED_DOUBLE, [self](bool watched) {
        LevelCompleteScreen* screen = self.Get();
        if (!screen) return;
        if (watched) {
            screen->OnDoubleWatched();
            return;
        }
        CheckAdAgain(screen->doubleButton);
        screen->ToggleButtons(true);
    });
}

void LevelCompleteScreen::OnDoubleWatched() {
    // GemPhase may still be counting down to show the decline button, so it is stopped before that
    // button is hidden below.
    StopRewardPhase();
    ShowObject(gemsReceivedText.Get(), false);
    ShowObject(gemIconTransform.Get(), false);
    ShowGroup(doubleButtonContent, true);
    if (korvel::UiAnimator* noThanks = noThanksButtonAnimator.Get()) noThanks->SetEnabled(false);
    ShowObject(doubleNoThanksButton.Get(), false);
    if (korvel::UiAnimator* offer = watchAdButtonAnimator.Get()) offer->SetTrigger(RESET_TRIGGER);
    // Pays the configured gemsForAdCount on top of the gems for the place, not twice those gems.
    // The icons start at the double button, whose group is therefore kept visible.
    currencySequence_ = StartCoroutine(GetCurrencySequence(
        CurrencyType::Gems, GameConfigSource::Current().gemsForAdCount, TransformOf(doubleButton.Get()), true));
}

korvel::Routine LevelCompleteScreen::BonusPhase() {
    co_await korvel::WaitForSeconds{0.8f};
    // Fractions are dropped for the flight: a base of 130.5 flies 130 coins.
    currencySequence_ = StartCoroutine(GetCurrencySequence(CurrencyType::Coins, WholeUnits(bonusBaseCurrency),
                                                           TransformOf(bonusCurrencyHolder.Get()), false));
    co_await currencySequence_;
    co_await korvel::WaitForSeconds{0.2f};
    ShowGroup(bonusLevelButtonContent, true);
    ShowObject(bonusNoThanksButton.Get(), false);
    ToggleButtons(true);
    co_await korvel::WaitForSeconds{GameConfigSource::Current().noThanksButtonTimeout};
    ShowObject(bonusNoThanksButton.Get(), true);
}

void LevelCompleteScreen::BonusAdButton() {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    ToggleButtons(false);
    const korvel::Ref<LevelCompleteScreen> self(this);
    SdkCalls::ShowRewarded(REWARDED_BONUS, [self](bool watched) {
        LevelCompleteScreen* screen = self.Get();
        if (!screen) return;
        if (watched) {
            screen->OnBonusWatched();
            return;
        }
        CheckAdAgain(screen->bonusLevelAdButton);
        screen->ToggleButtons(true);
    });
}

void LevelCompleteScreen::OnBonusWatched() {
    StopRewardPhase();
    // With a base of 130 this flies 650 coins, after the 130 that BonusPhase has already flown.
    currencySequence_ = StartCoroutine(GetCurrencySequence(CurrencyType::Coins, WholeUnits(adBonusCurrencyCount),
                                                           TransformOf(bonusLevelAdButton.Get()), true));
}

korvel::Routine LevelCompleteScreen::XpPhase() {
    const NorvanGameConfig& config = GameConfigSource::Current();
    if (GameUI* gameUI = The::gameUI.Get()) {
        gameUI->HideCurrency(true);
        if (KeysUI* keys = gameUI->keys.Get()) keys->Hide(true);
    }
    ShowGroup(doubleButtonContent, false);
    ShowGroup(bonusLevelButtonContent, false);
    // From here on both flags are up, so the next Continue leaves the screen.
    xpSequenceShown = true;
    // The gem label is reused to show the experience gained.
    SetText(gemsReceivedText, Plus(config.raceXpReward));
    SetText(adGemsText, Plus(config.gemsForAdCount));
    SetRewardProgress(static_cast<float>(Var::gameSaveData.experience));
    // Collected afresh so that the racing queue goes to the renderers the player has now.
    CollectPlayerRenderers();
    co_await korvel::WaitForEndOfFrame{};

    SetPlayerRenderQueue(RACE_RENDER_QUEUE);
    if (korvel::UiAnimator* screenAnimator = animator.Get()) screenAnimator->SetTrigger(SHOW_XP_PROGRESS_TRIGGER);
    co_await korvel::WaitForSeconds{1.0f};
    RefreshRewardModel();
    co_await korvel::WaitForSeconds{0.5f};
    co_await GetXPSequence(config.raceXpReward);
}

korvel::Routine LevelCompleteScreen::GetXPSequence(int gemCount) {
    const NorvanGameConfig& config = GameConfigSource::Current();
    const int start = Var::gameSaveData.experience;
    // Added in 64 bits and then clamped, because an experience near the int maximum plus the gain
    // would overflow an int.
    const std::int64_t sum = std::int64_t{start} + gemCount;
    const int end = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max()));
    // Reaching the goal exactly is enough: with a goal of 20, 15 + 5 counts and 14 + 5 does not.
    const bool gained = end >= rewardGoal;
    rewardProgressShown = true;
    ShowGroup(continueButtonContent, false);
    ToggleButtons(false);
    SetRewardProgress(static_cast<float>(start));

    const ResourceManager* resources = The::resources.Get();
    const korvel::AnimationCurve smooth = korvel::Curves::CreateSmoothCurve(1.0f);
    float bleepCooldown = 0.0f;
    float t = 0.0f;
    float value = static_cast<float>(start);
    // t climbs by 2 per second of frame time. The last step usually overshoots 1, so the curve is
    // read at no more than 1, which lands on the end value, and no further frame is waited for.
    while (t < 1.0f) {
        const float dt = korvel::Time::deltaTime;
        t += XP_FILL_RATE * dt;
        value = static_cast<float>(start) +
                static_cast<float>(std::int64_t{end} - start) * smooth.Evaluate(std::min(t, 1.0f));
        SetRewardProgress(value);
        // The cooldown starts at 0, so the first step bleeps at once; later bleeps wait until the
        // frame times have used it up.
        if (bleepCooldown <= 0.0f) {
            if (resources) Audio::PlayClip(resources->sounds.progressBarBleep, 1.0f, 1.0f);
            bleepCooldown = resources ? resources->sounds.progressbarBleepCooldown : 0.0f;
        } else {
            bleepCooldown -= dt;
        }
        if (t < 1.0f) co_await korvel::NextFrame{};
    }

    // Decided and stored before the waits that follow, so the progress does not depend on the
    // player staying for the animation. The experience is written here just when the goal was
    // missed.
    if (gained) {
        Var::AdvanceRewardLevel();
    } else {
        // Rounded up, and never past the sum a float may round beyond.
        const double roundedUp = std::ceil(static_cast<double>(value));
        // Floats above 16777216 skip odd numbers: a sum of 16777219 turns into 16777220, and the
        // minimum brings it back to the exact end.
        Var::gameSaveData.experience = static_cast<int>(std::min(roundedUp, static_cast<double>(end)));
        Var::gameSaveData.Save();
    }
    co_await korvel::WaitForSeconds{0.5f};
    // Without a reward the screen stops at the continue button, and tapping it leaves because both
    // flags are up.
    if (!gained) {
        ToggleButtons(true);
        ShowGroup(continueButtonContent, true);
        co_return;
    }
    if (korvel::UiAnimator* screenAnimator = animator.Get()) screenAnimator->SetTrigger(SHOW_CLAIM_REWARD_TRIGGER);
    co_await korvel::WaitForSeconds{1.8f};
    ToggleButtons(true);
    // Hidden before its group is shown, so the decline button does not appear until the timeout
    // below has passed.
    ShowObject(rewardNoThanksButton.Get(), false);
    co_await korvel::WaitForSeconds{0.5f};
    ShowGroup(rewardButtonContent, true);
    co_await korvel::WaitForSeconds{config.noThanksButtonTimeout};
    // canLosePrize picks the wording: the gem purse is lost when declined, so it gets the losing
    // text.
    ShowObject(canLosePrize ? loseRewardText.Get() : declineRewardText.Get(), true);
    ShowObject(rewardNoThanksButton.Get(), true);
}

}  // namespace dashvale
