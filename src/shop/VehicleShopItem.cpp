/*
 * Ties the vehicle cells to the save's vehicle fields and to the wardrobe call that wears one.
 */
#include "shop/VehicleShopItem.h"

#include "shop/PlayerWardrobe.h"

namespace dashvale {

const SkinSlot& VehicleShopItem::Slot() const {
    static const SkinSlot vehicles{&Var::GameSaveData::unlockedVehicles, &Var::GameSaveData::currentSkinName,
                                   &PlayerWardrobe::WearVehicle};
    return vehicles;
}

}  // namespace dashvale
