#pragma once

#include "shop/ShopTab.h"

namespace dashvale {

/// The character skins, grouped by the collections of `skinCollectionOrder`, under the free-currency offer.
class CharSkinShopTab final : public ShopTab {
public:
    static constexpr float OFFER_TOP = -50.0f;     ///< canvas units from the holder's top, before the gap
    static constexpr float GRID_TOP = -500.0f;     ///< where the collections start, below the offer

    CollectionOrder skinCollectionOrder;

    bool IsItemUnlocked(const UISkin& item) const override;
    std::vector<UISkin> GetSkinsCollection() const override;
    std::vector<std::string> GetCollectionNames() const override;
    /// The offer first, then the grid below it.
    void InitializeItems() override;
};

}  // namespace dashvale
