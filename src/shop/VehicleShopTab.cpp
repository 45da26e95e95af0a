/*
 * Serves the vehicle tab from three sources: the save says which skins are owned, the resource
 * catalogue supplies the skins, and the tab's collection order groups and names them.
 */
#include "shop/VehicleShopTab.h"

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "save/Var.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {

bool VehicleShopTab::IsItemUnlocked(const UISkin& item) const { return Owns(Var::gameSaveData.unlockedVehicles, item); }

std::vector<UISkin> VehicleShopTab::GetSkinsCollection() const {
    std::vector<const InventoryItem*> catalogue;
    // With no resource manager the catalogue stays empty, and the grouping simply gets nothing to
    // sort.
    if (const ResourceManager* resources = The::resources.Get()) {
        for (const auto& skin : resources->allSkins) catalogue.push_back(skin.get());
    }
    return SkinsInCollections(catalogue, vehicleCollectionOrder, "vehicle");
}

std::vector<std::string> VehicleShopTab::GetCollectionNames() const { return CollectionNames(vehicleCollectionOrder); }

}  // namespace dashvale
