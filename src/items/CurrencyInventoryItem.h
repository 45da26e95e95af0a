#pragma once

#include "items/InventoryItem.h"

namespace dashvale {

/// A purse of coins or gems: the model and picture that stand for an amount of currency when it is a prize
/// or an offer. The amount itself belongs to whoever pays it out.
class CurrencyInventoryItem final : public InventoryItem {
public:
    CurrencyInventoryItem() = default;
    CurrencyInventoryItem(const CurrencyInventoryItem&) = default;
};

}  // namespace dashvale
