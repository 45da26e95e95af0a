/*
 * Picks the next experience reward by walking the catalogue in order and comparing each item's
 * object name with the name lists in the save.
 */
#include "items/RewardTrack.h"

#include <algorithm>
#include <string>

#include "items/InventoryItem.h"
#include "korvel/core/GameObject.h"
#include "save/Var.h"

namespace dashvale {

bool RewardTrack::Taken(const InventoryItem& item) {
    const std::string& name = item.gameObject()->name;
    const Var::GameSaveData& save = Var::gameSaveData;
    for (const std::vector<std::string>* names : {&save.unlockedAdSkins, &save.unlockedVehicles, &save.unlockedCharSkins}) {
        if (std::find(names->begin(), names->end(), name) != names->end()) return true;
    }
    return false;
}

const InventoryItem* RewardTrack::NextReward(const std::vector<std::shared_ptr<InventoryItem>>& rewardItems,
                                             const InventoryItem* gemPurse) {
    for (const std::shared_ptr<InventoryItem>& item : rewardItems) {
        // Null entries are skipped. The pointer is borrowed from the list's shared_ptr, so it
        // holds only while something keeps the item alive.
        if (item && !Taken(*item)) return item.get();
    }
    return gemPurse;
}

}  // namespace dashvale
