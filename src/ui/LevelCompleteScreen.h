#pragma once

#include <string>
#include <vector>

#include "items/CurrencyInventoryItem.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"
#include "korvel/ui/UiAnimator.h"
#include "save/CurrencyType.h"
#include "ui/MenuScreen.h"

namespace korvel {
class Button;
class GameObject;
class RectTransform;
class Renderer;
class Text;
class Transform;
}  // namespace korvel

namespace dashvale {

class CurrencyInventoryItem;
class InventoryItem;
struct ItemOrientation;

/// The results after the finish: the place, the gems it pays and the double-gems offer, the experience bar
/// towards the next reward item and the offer to claim that item (or a gem purse once every item is owned)
/// for an advertisement; on a bonus level the collected coins with a base amount and a five-fold offer. It
/// ends by saving and opening the chest game with three keys, or reloading the scene for the next race.
///
/// Phases, each started by `Continue`: opening (interstitial) → gems or bonus coins → experience → claim →
/// leave. The practice race skips from the opening to the continue button. Split by topic: opening, phase
/// switch and leaving (LevelCompleteScreen.cpp), the gem, bonus and experience phases with their
/// advertisements (LevelCompleteScreenPhases.cpp), the reward model and its claim
/// (LevelCompleteScreenReward.cpp).
///
/// The reward model is a 3D copy drawn into the UI by a model view that looks at `rewardPivot`'s parent, a
/// stage of its own in the world. Poses authored in canvas units are placed there at
/// `CANVAS_UNITS_PER_STAGE_UNIT`.
class LevelCompleteScreen final : public MenuScreen {
public:
    enum class RewardType { Item = 0, Currency = 1 };

    static inline const int HIDE_TRIGGER = korvel::UiAnimator::StringToHash("Hide");
    static inline const int EMOTE_ID_INTEGER = korvel::UiAnimator::StringToHash("EmoteId");
    static inline const int WIN_TRIGGER = korvel::UiAnimator::StringToHash("Win");
    static inline const int RESET_TRIGGER = korvel::UiAnimator::StringToHash("Reset");
    static inline const int RESET_OPEN_TRIGGER = korvel::UiAnimator::StringToHash("ResetOpen");
    static inline const int SHOW_REWARD_PROGRESS_TRIGGER = korvel::UiAnimator::StringToHash("ShowRewardProgress");
    static inline const int SHOW_CLAIM_REWARD_TRIGGER = korvel::UiAnimator::StringToHash("ShowClaimReward");
    static inline const int SHOW_XP_PROGRESS_TRIGGER = korvel::UiAnimator::StringToHash("ShowXpProgress");
    static inline const int BONUS_BOOL = korvel::UiAnimator::StringToHash("BonusScreen");

    static constexpr float RESTART_DELAY = 0.75f;        ///< s of game time for the closing fade
    static constexpr int RACE_RENDER_QUEUE = 2000;       ///< the player's drawing order while racing
    static constexpr int RESULTS_RENDER_QUEUE = 3001;    ///< the player's drawing order behind the results
    static constexpr int REWARD_MODEL_RENDER_QUEUE = 4900;
    static constexpr float CANVAS_UNITS_PER_STAGE_UNIT = 200.0f;
    static constexpr float PROGRESS_BAR_WIDTH = 650.0f;  ///< canvas units; the bar's right edge moves over it
    static constexpr float WIDE_PLACE_SHIFT = 80.0f;     ///< canvas units the place panel moves for two digits
    static constexpr double BONUS_AD_MULTIPLIER = 5.0;
    static constexpr float SPIN_DEGREES_PER_SECOND = 40.0f;
    static constexpr float BOB_HEIGHT = 20.0f;           ///< canvas units
    static constexpr float CHAR_SKIN_SPACE_SCALE = 1.4f;
    static constexpr int CHAR_SKIN_EMOTE_ID = 3;

    static constexpr const char* INTERSTITIAL_LEVEL_COMPLETED = "ad_interstitial_level_completed";
    static constexpr const char* INTERSTITIAL_CONTINUE = "ad_interstitial_level_completed_continue";
    static constexpr const char* REWARDED_DOUBLE = "ad_rewarded_collect_double_xp";
    static constexpr const char* REWARDED_BONUS = "ad_rewarded_collect_more_bonus_level";
    static constexpr const char* REWARDED_ITEM = "ad_rewarded_xp_reward_unlock";

    korvel::Ref<korvel::Text> placeNumberText;
    korvel::Ref<korvel::Text> placeSuffixText;
    korvel::Ref<korvel::Text> congratsText;
    korvel::Ref<korvel::GameObject> continueButtonContent;
    korvel::Ref<korvel::GameObject> rewardButtonContent;
    korvel::Ref<korvel::GameObject> doubleButtonContent;
    korvel::Ref<korvel::GameObject> bonusLevelButtonContent;
    korvel::Ref<korvel::GameObject> currencyHolder;       ///< the "+100" of the gem purse
    korvel::Ref<korvel::RectTransform> bonusCurrencyHolder;  ///< where the bonus coins fly from
    korvel::Ref<korvel::Text> bonusCurrencyText;
    korvel::Ref<korvel::Text> gameHud;
    korvel::Ref<korvel::UiAnimator> watchAdButtonAnimator;
    korvel::Ref<korvel::UiAnimator> noThanksButtonAnimator;
    korvel::Ref<korvel::Button> continueButton;
    korvel::Ref<korvel::Button> doubleButton;
    korvel::Ref<korvel::Button> doubleNoThanksButton;
    korvel::Ref<korvel::Button> bonusLevelAdButton;
    korvel::Ref<korvel::Button> bonusNoThanksButton;
    korvel::Ref<korvel::Button> getRewardButton;
    korvel::Ref<korvel::Button> rewardNoThanksButton;
    korvel::Ref<korvel::Text> declineRewardText;
    korvel::Ref<korvel::Text> loseRewardText;
    korvel::Ref<korvel::Text> currencyText;
    korvel::Ref<korvel::GameObject> receivedGemsHolderObject;
    korvel::Ref<korvel::RectTransform> rewardProgressBar;  ///< its right edge moves from −650 (empty) to 0 (full)
    korvel::Ref<korvel::RectTransform> gemIconTransform;
    korvel::Ref<korvel::Text> rewardProgressText;
    korvel::Ref<korvel::Text> gemsReceivedText;
    korvel::Ref<korvel::Text> adGemsText;
    korvel::Ref<korvel::Text> bonusAdRewardText;
    korvel::Ref<korvel::RectTransform> rewardObjectSpace;  ///< the UI rectangle the model is drawn into
    korvel::Ref<korvel::Transform> itemRewardHolder;       ///< on the stage: holds the item copy
    korvel::Ref<korvel::GameObject> currencyRewardHolder;  ///< on the stage: holds the gem purse
    korvel::Ref<korvel::Transform> rewardPivot;            ///< on the stage: spins and bobs the model
    korvel::Ref<CurrencyInventoryItem> currencyRewardObject;
    korvel::Ref<korvel::Text> hintText;  ///< shown after a lost race
    // No standings list: nothing fills one, so the panel is left out.
    korvel::Ref<korvel::GameObject> finishContent;
    korvel::Ref<korvel::GameObject> rewardContent;
    korvel::Ref<korvel::GameObject> practiceContent;
    korvel::Ref<korvel::RectTransform> finishContentHolder;

    int gemReward = 100;  ///< gems of the gem purse
    korvel::Ref<InventoryItem> rewardObject;  ///< the item copy, or `currencyRewardObject`
    int rewardGoal = 20;  ///< replaced at every opening by the next goal
    bool canLosePrize = false;  ///< the reward is the gem purse: declining loses it
    RewardType rewardType = RewardType::Item;
    bool rewardCollected = false;
    bool rewardProgressShown = false;  ///< the gem (or bonus coin) phase has run
    bool xpSequenceShown = false;      ///< the experience phase has started
    bool rewardObjectAnimation = false;  ///< the model spins and bobs
    bool showPracticeContent = false;
    bool interstitialClosed = true;  ///< no interstitial is being waited for
    bool isBonusLevel = false;
    double bonusBaseCurrency = 1000.0;
    double adBonusCurrencyCount = 0.0;

private:
    korvel::Coroutine currencySequence_;  ///< the running payout
    korvel::Coroutine rewardSequence_;    ///< the running gem or bonus phase

public:
    std::vector<korvel::Ref<korvel::Renderer>> renderers;  ///< the player's, whose drawing order changes here

    void Open(bool useAnimation = true, bool setPreviousMenu = true) override;
    void Update() override;
    void LateUpdate() override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    // Button handlers.
    void ContinueButton();
    void NoThanksButton();
    void DoubleButton();
    void BonusAdButton();
    void AdRewardButton();
    // Animation events.
    void RewardProgressAppear();
    void RewardZoomIn();

    /// The place labels, the congratulations and the place panel's shift.
    void Refresh();
    /// The phase switch every continue goes through.
    void Continue();
    void ToggleButtons(bool toggle);
    /// The bar and its percentage for an amount of experience.
    void SetRewardProgress(float newProgress);

    /// "YOU'RE THE BEST!" for first place, "YOU DID YOUR BEST!" otherwise.
    static std::string CongratsText(int place);
    /// Canvas units the place panel moves right: two-digit places need the room.
    static float PlaceShift(int place);
    /// Fill fraction of the bar, 0..1.
    static float RewardProgressFraction(float progress, int goal);
    /// The reward track's first item the save owns in no way, earned nor pending; none once all are.
    static const InventoryItem* NextRewardCandidate(const std::vector<const InventoryItem*>& rewardItems);
    /// Seconds a payout of `count` units takes before the screen goes on.
    static float PayoutSeconds(int count);
    /// Places an item's authored UI pose (canvas units) on the model stage.
    static void PlaceOnStage(korvel::Transform& holder, const ItemOrientation& orientation);

private:
    void ShowGroup(const korvel::Ref<korvel::GameObject>& group, bool show) const;
    bool IsVictory() const;
    int PlayerPlace() const;
    void CollectPlayerRenderers();
    void SetPlayerRenderQueue(int queue);
    void SetupRewardModel();
    void RefreshRewardModel();
    void AnimateRewardModel();
    void StopRewardPhase();

    void NextScreen();
    korvel::Routine OpeningSequence();
    korvel::Routine GetCurrencySequence(CurrencyType currencyType, int currencyCount,
                                        korvel::Ref<korvel::Transform> currencyAnimationPosition, bool nextScreen);
    korvel::Routine GemPhase();
    korvel::Routine BonusPhase();
    korvel::Routine XpPhase();
    korvel::Routine GetXPSequence(int gemCount);
    korvel::Routine ClaimSequence();
    void OnDoubleWatched();
    void OnBonusWatched();
    void OnRewardWatched(bool watched);
    void WearReward();
};

}  // namespace dashvale
