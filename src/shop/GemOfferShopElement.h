#pragma once

#include <string>

#include "korvel/core/Ref.h"
#include "save/CurrencyType.h"
#include "shop/ShopElement.h"

namespace korvel {
class Image;
class Transform;
}  // namespace korvel

namespace dashvale {

class WatchAdButton;

/// The free-currency offer at the top of the character-skin tab: a purse of gems or of coins for a rewarded
/// advertisement. The shop picks the currency at every opening.
class GemOfferShopElement final : public ShopElement {
public:
    static constexpr const char* AD_GEM_OFFER = "ad_rewarded_shop_gem_offer";
    static constexpr float BLOCKER_SECONDS = 1.25f;    ///< s the screen ignores touches while the purse pays
    static constexpr float BLOCKER_PER_ICON = 0.02f;   ///< s more per flying icon
    static constexpr int MAX_ICONS = 40;

    korvel::Ref<korvel::Image> currencyChestIcon;
    korvel::Ref<korvel::Image> currencyIcon;
    korvel::Ref<korvel::Text> currencyValueText;  ///< draws currency names as icons
    korvel::Ref<korvel::Text> currencyTitleText;
    korvel::Ref<korvel::Transform> gemChestTransform;  ///< where the paid currency flies from
    korvel::Ref<WatchAdButton> watchAdButton;

    /// Wires the advertisement button of this copy to itself.
    void Awake() override;
    /// A currency the offer has no look for is logged and leaves the offer as it was.
    void SetupByType(CurrencyType currencyType);
    void GetGemsButton();
    void GiveGems();

    /// What the offer pays now in its currency.
    int OfferAmount() const;
    CurrencyType OfferCurrency() const { return offerCurrencyType_; }
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

private:
    CurrencyType offerCurrencyType_ = CurrencyType::Gems;
};

}  // namespace dashvale
