#pragma once

namespace dashvale {
class CurrencyInventoryItem;
}

namespace dashvale::content {

class ModelKit;

/// The purses that stand for a prize of coins or of gems: a tied sack with the currency on its front.
CurrencyInventoryItem* BuildCoinPurse(const ModelKit& kit);
CurrencyInventoryItem* BuildGemPurse(const ModelKit& kit);

}  // namespace dashvale::content
