#pragma once

#include "shop/ShopItem.h"

namespace dashvale {

/// A shop cell of a vehicle skin: owned in `unlockedVehicles`, equipped as `currentSkinName`.
class VehicleShopItem final : public ShopItem {
protected:
    const SkinSlot& Slot() const override;
};

}  // namespace dashvale
