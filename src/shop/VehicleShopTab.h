#pragma once

#include "shop/ShopTab.h"

namespace dashvale {

/// The vehicles, grouped by the collections of `vehicleCollectionOrder`.
class VehicleShopTab final : public ShopTab {
public:
    CollectionOrder vehicleCollectionOrder;

    bool IsItemUnlocked(const UISkin& item) const override;
    std::vector<UISkin> GetSkinsCollection() const override;
    std::vector<std::string> GetCollectionNames() const override;
};

}  // namespace dashvale
