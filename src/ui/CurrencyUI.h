#pragma once

#include <string>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "save/CurrencyType.h"

namespace korvel {
class GameObject;
class RectTransform;
class Transform;
class Text;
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
    /// Pays `value` units of a currency out of `startPoint` into the counter. Provisional, until the flying
    /// icons arrive with the upgrades: the counter shows, the amount is added at once (saved when
    /// `saveValue`) and the counter refreshes; `worldSpace` and `posZ` only matter to the icons.
    void PlayCurrencyAnimation(CurrencyType currencyType, int value, const korvel::Transform* startPoint,
                               bool worldSpace, float posZ, bool saveValue);
    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// The short number format with one decimal at most; fractions below 100 are rounded away.
    static std::string ShortAmount(double amount);

private:
    korvel::GameObject* GemsRow() const;
};

}  // namespace dashvale
