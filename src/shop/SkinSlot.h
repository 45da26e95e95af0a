#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "save/Var.h"

namespace dashvale {

/// Where the save keeps one kind of skin (the names owned and the one equipped) and how the player puts it on:
/// what sets the vehicle cells apart from the character cells.
struct SkinSlot {
    std::vector<std::string> Var::GameSaveData::*owned;
    std::string Var::GameSaveData::*equipped;
    void (*wear)(std::string_view skinName);

    std::vector<std::string>& Owned() const { return Var::gameSaveData.*owned; }
    std::string& Equipped() const { return Var::gameSaveData.*equipped; }
};

}  // namespace dashvale
