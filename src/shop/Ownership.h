#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "items/InventoryItem.h"
#include "korvel/core/GameObject.h"
#include "save/Var.h"

namespace dashvale {

/// The save's lists of item names, as the shop and its offers read and extend them.
class Ownership {
public:
    Ownership() = delete;

    static bool Holds(const std::vector<std::string>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    /// Adds `name` unless it is there already.
    static void Own(std::vector<std::string>& names, const std::string& name) {
        if (!Holds(names, name)) names.push_back(name);
    }
    /// Owned as a vehicle or as a character skin.
    static bool IsOwned(const InventoryItem& item) {
        const Var::GameSaveData& save = Var::gameSaveData;
        const std::string& name = item.gameObject()->name;
        return Holds(save.unlockedVehicles, name) || Holds(save.unlockedCharSkins, name);
    }
};

}  // namespace dashvale
