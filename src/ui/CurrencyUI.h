#pragma once

#include <string>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "save/CurrencyType.h"

namespace korvel {
class GameObject;
class RectTransform;
class Text;
class Transform;
class UiAnimator;
}  // namespace korvel

namespace dashvale {

/// The wallet counter at the top of the screen: coins, and a gem row that some screens hide. The flying-icon
/// payout joins it with the upgrades.
class CurrencyUI final : public korvel::Component {
public:
    using CurrencyType = dashvale::CurrencyType;

    korvel::Ref<korvel::UiAnimator> animator;  ///< fired "HIDE" when the counter goes away
    korvel::Ref<korvel::Text> coinsText;
    korvel::Ref<korvel::Text> gemsText;
    /// The gem row with its pill and icon; gemsText's own object when empty.
    korvel::Ref<korvel::GameObject> gemsRow;
    korvel::Ref<korvel::RectTransform> coinIconTransform;
    korvel::Ref<korvel::RectTransform> gemIconTransform;

    /// Shows the saved balances, short: 57, 999, 1.0K, 12.3K, 123K, 2.5M.
    void Refresh();
    void ShowGems();
    void HideGems();
    bool GemsActive() const;

    // Provisional (shop): the payout the shop's offers and the reward pop-up call, until the flying icons land.
    /// Pays `value` of the currency into the wallet (saved when `saveValue`) and shows the new balance.
    void PlayCurrencyAnimation(CurrencyType currencyType, int value, korvel::Transform* startPoint, bool worldSpace,
                               float posZ, bool saveValue);
    // End of provisional.
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// The short number format with one decimal at most; fractions below 100 are rounded away.
    static std::string ShortAmount(double amount);

private:
    korvel::GameObject* GemsRow() const;
};

}  // namespace dashvale
