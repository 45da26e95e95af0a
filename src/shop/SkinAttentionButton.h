#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "korvel/ui/UiAnimator.h"

namespace korvel {
class GameObject;
class Image;
class Text;
}  // namespace korvel

namespace dashvale {

class InventoryItem;

/// The main menu's offer of one skin: one the player can afford, or one to unlock for an advertisement, or a
/// gem purse when there is neither. Once shown, the same offer stays for a few main-menu openings and is then
/// withdrawn. A claimed offer goes to the reward pop-up, which grants it.
class SkinAttentionButton final : public korvel::Component {
public:
    static constexpr const char* AD_SKIN_ATTENTION = "ad_rewarded_skin_attention_claim";

    korvel::Ref<korvel::UiAnimator> animator;
    korvel::Ref<korvel::Image> previewImage;
    korvel::Ref<korvel::GameObject> adContent;
    korvel::Ref<korvel::GameObject> currencyContent;
    korvel::Ref<korvel::Text> currencyText;
    korvel::Ref<korvel::Image> currencyIcon;
    /// The offered item (a catalogue template), kept across scenes; none while no offer runs.
    static inline korvel::Ref<const InventoryItem> attentionItem;
    static inline int skinAttentionShowCont = 0;  ///< main-menu openings the offer has been shown at

    /// Whether the button is to be shown at this main-menu opening; fills it with the offer when it is.
    bool Setup();
    void ButtonPressed();
    void UnlockForAd();
    void UnlockForCurrency();
    void UnlockItem();
    void SetButtonData();
    /// Chooses the offer: the gem purse when nothing fits.
    void GetSkinData();
    bool IsAdAvailable() const;
    static void Reset();

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    /// The offer is the catalogue's gem purse or an item for an advertisement.
    static bool OffersForAd(const InventoryItem& item);
    void Withdraw();
};

}  // namespace dashvale
