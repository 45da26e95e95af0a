#pragma once

#include "items/CurrencyInventoryItem.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"
#include "korvel/ui/UiAnimator.h"
#include "ui/MenuScreen.h"

namespace korvel {
class GameObject;
class RectTransform;
class Text;
}  // namespace korvel

namespace dashvale {

class CurrencyInventoryItem;
class InventoryItem;

/// Presents an item the player has just obtained from a main-menu offer: a vehicle or character skin turning
/// on a pedestal, or a gem purse with its amount. The claim button grants it, dresses the player in it (a skin)
/// or flies the gems to the counter (the purse), and the pop-up closes. Opened by `Setup`, not by a game state.
class RewardPopUp final : public MenuScreen {
public:
    enum class RewardType { Item = 0, Currency = 1 };

    static inline const int EMOTE_ID_INTEGER = korvel::UiAnimator::StringToHash("EmoteId");
    static inline const int WIN_TRIGGER = korvel::UiAnimator::StringToHash("Win");
    static constexpr int UI_RENDER_QUEUE = 4900;
    static constexpr float CLAIM_BUTTON_DELAY = 0.7f;  ///< s of game time before the reward can be claimed
    static constexpr int RIDER_EMOTE = 3;
    static constexpr float RIDER_SPACE_SCALE = 1.4f;
    static constexpr float SKATE_PIVOT_HEIGHT = 0.75f;
    static constexpr float SPIN_SPEED = 40.0f;   ///< degrees per s of the game clock
    static constexpr float BOB_HEIGHT = 20.0f;   ///< canvas units
    static constexpr float BOB_SPEED = 2.0f;     ///< radians per s

    korvel::Ref<CurrencyInventoryItem> currencyRewardObject;  ///< the pop-up's own purse; its currency is paid
    korvel::Ref<korvel::GameObject> claimButton;
    korvel::Ref<korvel::GameObject> currencyTextHolder;
    korvel::Ref<korvel::RectTransform> rewardObjectSpace;
    korvel::Ref<korvel::RectTransform> itemRewardHolder;
    korvel::Ref<korvel::RectTransform> currencyRewardHolder;
    korvel::Ref<korvel::RectTransform> rewardPivot;
    korvel::Ref<korvel::Text> currencyText;
    bool rewardObjectAnimation = false;  ///< the model spins and bobs
    korvel::Ref<InventoryItem> rewardObject;  ///< the model shown: a copy of the item, or the purse
    RewardType rewardType = RewardType::Item;

    /// Opens the pop-up for `reward`, a catalogue item or purse.
    void Setup(const InventoryItem& reward);
    void ClaimReward();
    /// Saves the game data, then closes.
    void Close(bool useAnimation = true) override;
    /// The model follows the pop-up's fade; a spinning model turns and bobs.
    void LateUpdate() override;

    void RefreshRewardObject();
    korvel::Routine OpenSequence();
    korvel::Routine ClaimRewardSequence();
    korvel::Routine CloseSequence(float delay);
    korvel::Routine ShowTutorialSequence(float delay);

    /// The reward being presented: the catalogue item, or the purse. None while closed.
    const InventoryItem* Reward() const { return reward_.Get(); }
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    void ShowItem(const InventoryItem& item);
    void GrantSkin(const InventoryItem& item);
    void CelebrateOnPlayer();

    korvel::Ref<const InventoryItem> reward_;
    korvel::Ref<korvel::GameObject> itemCopy_;
    korvel::Coroutine sequence_;
};

}  // namespace dashvale
