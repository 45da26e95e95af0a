#pragma once

#include <string>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"
#include "save/CurrencyType.h"

namespace korvel {
class Text;
}

namespace dashvale {

class InventoryItem;

/// A price label: what the item costs or how it is obtained. The label draws a currency's name ("Coins",
/// "Gems") as that currency's icon, so a price reads as the number followed by the icon.
class PriceUI final : public korvel::Component {
public:
    korvel::Ref<korvel::Text> price;
    const InventoryItem* item = nullptr;  ///< a catalogue item, set by the shop cell

    void Refresh();
    void Refresh(CurrencyType currencyType, const std::string& amount);
    /// "Level " and the number.
    void Refresh(int rewardLevel);

    /// The label's text for `item` now (the rules of `Refresh`).
    static std::string PriceText(const InventoryItem& item);
    /// Whether `item` is the first of the experience reward track not yet owned or earned.
    static bool IsNextReward(const InventoryItem& item);

    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
