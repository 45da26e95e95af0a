#pragma once

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class Button;
}

namespace dashvale {

class SkinAttentionButton;

/// The main menu's ways into the shop: the shop button and the skin offer. The menu calls `Refresh` at every
/// opening.
class MainMenuShopEntries final : public korvel::Component {
public:
    static constexpr const char* AD_SHOP_OPEN = "ad_interstitial_shop_open";

    korvel::Ref<korvel::Button> shopButton;
    korvel::Ref<SkinAttentionButton> skinAttentionButton;

    /// The shop button once the practice race is won and outside bonus levels; the skin offer when it has one
    /// and the player has come far enough. True when the skin offer runs, so the upgrade advertisement offer
    /// stays away this time.
    bool Refresh();
    /// Button handler: the shop opens through the `Shop` state.
    void ShopButton();
    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
