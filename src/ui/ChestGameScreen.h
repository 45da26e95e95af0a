#pragma once

#include <vector>

#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"
#include "korvel/ui/UiAnimator.h"
#include "ui/MenuScreen.h"

namespace korvel {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace korvel

namespace dashvale {

class ChestButton;
class InventoryItem;
class KeyIndicator;

/// The chest game that three keys open after the results: a grid of nine closed chests, one main prize shown
/// above it (a skin the player does not own, else a big coin purse) and three keys, each opening one chest.
/// Most chests hold coins; the main prize comes early by the chances of the tuning and surely with the last
/// chest of the phase that may hold it. Out of keys with chests left, three more keys are offered for an
/// advertisement (twice at most: nine chests, three keys a time). Continue reloads the scene.
///
/// intro (keys counted in) → grid appears (chests closed to taps until it has) → choosing → optional prize
/// panel → out of keys: the more-keys offer, or continue once every chest is open. Split by topic: opening,
/// prizes, chances and leaving (ChestGameScreen.cpp), opening chests, the prize panel, keys and attention
/// (ChestGameScreenChests.cpp).
class ChestGameScreen final : public MenuScreen {
public:
    enum class ChestPrizeType { Currency = 0, Skin = 1, BigCurrency = 2 };

    /// What the prize choice reads: the game's chances and how far it has come.
    struct PrizeOdds {
        bool rewardInFirstTry = false;
        bool rewardInSecondTry = false;
        bool firstAdWatched = false;
        bool secondAdWatched = false;
    };

    static inline const int CLOSE_ID = korvel::UiAnimator::StringToHash("Close");
    static inline const int INTRO_ID = korvel::UiAnimator::StringToHash("Intro");
    static inline const int OUTRO_ID = korvel::UiAnimator::StringToHash("Outro");
    static inline const int POSTURE_ID = korvel::UiAnimator::StringToHash("PostureId");
    static inline const int FLAILING_ID = korvel::UiAnimator::StringToHash("Flailing");
    static inline const int EMOTE_ID = korvel::UiAnimator::StringToHash("EmoteId");
    static inline const int WIN_ID = korvel::UiAnimator::StringToHash("Win");
    static inline const int ATTENTION_ID = korvel::UiAnimator::StringToHash("Attention");
    static inline const int INTRO_SCREEN_CLOSE_ID = korvel::UiAnimator::StringToHash("IntroScreenClose");

    static constexpr int PRIZE_COUNT = 9;  ///< one per chest: the main prize and eight coin amounts
    static constexpr int KEYS_PER_PHASE = 3;
    static constexpr float RESTART_DELAY = 0.75f;
    static constexpr float ATTENTION_PERIOD = 4.0f;  ///< s between wiggles of the closed chests
    static constexpr int SKIN_POSTURE_ID = 4;
    static constexpr const char* REWARDED_KEYS = "ad_rewarded_chest_game_keys";
    static constexpr const char* INTERSTITIAL_CONTINUE = "ad_interstitial_level_completed_continue";

    std::vector<korvel::Ref<ChestButton>> chestButtons;  ///< grid order
    std::vector<korvel::Ref<KeyIndicator>> keyIndicators;
    std::vector<korvel::Ref<KeyIndicator>> introScreenKeyIndicators;
    int keyCount = KEYS_PER_PHASE;  ///< keys left in this game
    std::vector<ChestPrizeType> prizes;  ///< not yet handed out
    korvel::Ref<korvel::UiAnimator> moreKeysButtonAnimator;
    korvel::Ref<korvel::UiAnimator> bigRewardAnimator;
    korvel::Ref<korvel::Button> continueButton;
    korvel::Ref<korvel::Button> moreKeysButton;
    korvel::Ref<korvel::Button> noThanksButton;
    korvel::Ref<korvel::Button> claimButton;
    korvel::Ref<korvel::Button> getRewardButton;
    korvel::Ref<korvel::Image> bestRewardPreview;
    korvel::Ref<korvel::Image> bigRewardPreview;
    korvel::Ref<korvel::GameObject> chooseChest;
    korvel::Ref<korvel::GameObject> bigReward;
    korvel::Ref<korvel::GameObject> bigRewardCurrency;
    korvel::Ref<korvel::GameObject> bigRewardHeader;
    korvel::Ref<korvel::GameObject> introScreen;
    korvel::Ref<korvel::Text> bigRewardCurrencyText;
    bool canOpenChests = false;
    const InventoryItem* skinToWin = nullptr;  ///< the item prize of this game, if any: a catalogue asset
    bool firstAdWatched = false;
    bool secondAdWatched = false;
    std::vector<int> currentAmount;  ///< the coin amounts a coin chest draws from
    korvel::Ref<korvel::UiAnimator> tooltipAnimator;
    float chestDelay = 0.05f;  ///< s between chests appearing
    float keyDelay = 0.1f;     ///< s between key icons

private:
    korvel::Coroutine appearAnimation_;
    korvel::Coroutine endButtonsRoutine_;
    korvel::Coroutine chestAttention_;
    korvel::Coroutine delayedChestAttention_;

public:
    korvel::Ref<korvel::UiAnimator> skinAnimator;
    double coinsWonAmount = 0.0;
    bool mainPrizeReceived = false;
    bool rewardInFirstTry = false;
    bool rewardInSecondTry = false;

    void Open(bool useAnimation = true, bool setPreviousMenu = true) override;
    void Close(bool useAnimation = true) override;
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    // Button handlers.
    void GetRewardButton();
    void ClaimRewardButton();
    void MoreKeysAdButton();
    void NoThanksButton();
    void ContinueButton();
    // Animation events, each one sound.
    void ChestJumpEvent();
    void ChestLandEvent();
    void BigChestLandEvent();
    void BigChestAppearEvent();
    void FastSwishEvent();
    void AwaySwishEvent();

    /// A tap on a chest (`ChestButton::OpenChestButton`).
    void TryOpenChest(ChestButton& chest);
    /// Which prize a chest opened now holds; `last` is the phase's last key.
    ChestPrizeType OpenChest(bool last);
    void GetKeys();
    void ShowEndButtons(bool afterClaim);
    void DelayedChestAttention(float time);
    void ChestAttention();
    void StopChestAttention();
    /// Some chest is still closed.
    bool CheckOpened() const;

    /// Whether the main prize comes with this chest, for a draw `r` in 0..1.
    static bool MainPrizeComesNow(const PrizeOdds& odds, float r, bool last);
    /// The prize handed out when the main prize does not come now: a coin amount while any is left, the main
    /// prize once none is; removes it from `prizes`. An empty list keeps giving coins.
    static ChestPrizeType TakeOrdinaryPrize(std::vector<ChestPrizeType>& prizes);
    /// The item the game offers: the candidates (the catalogue's prizes the player does not own) in turn.
    static const InventoryItem* WinnableItem(const std::vector<const InventoryItem*>& chestGamePrizes,
                                             int chestGamesPlayed);
    /// A coin chest's amount after the coin bonus level (single precision, as the counter adds it).
    static float ChestCoins(int amount, int coinBonusLevel);
    /// The main prize purse's coins after the coin bonus.
    static double BigPurseCoins(int bigRewardCurrency, float coinBonus);

private:
    bool SetWinableItem();
    void GenerateBestPrizeGraphics();
    void GetRewardIteration();
    void RemoveKeys();
    void Continue();
    void ShowBigReward(ChestPrizeType prize);
    void UnlockSkin();
    void ShowObject(korvel::Component* component, bool show) const;
    void ShowObject(const korvel::Ref<korvel::GameObject>& object, bool show) const;

    korvel::Routine IntroSequence();
    korvel::Routine StartSequence();
    korvel::Routine AppearAnimation();
    korvel::Routine OpenChestSequence(korvel::Ref<ChestButton> chest);
    korvel::Routine MainPrizeSequence(ChestPrizeType prize);
    korvel::Routine ClaimSequence();
    korvel::Routine EndButtonsSequence(bool afterClaim);
    korvel::Routine ChestAttentionSequence();
    korvel::Routine DelayedChestAttentionSequence(float time);
    korvel::Routine GetKeysSequence();
};

}  // namespace dashvale
