#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dashvale {
class InventoryItem;
}

namespace dashvale::content {

/// data/inventory_items.json as built into the game.
std::string_view BuiltInInventoryData();

/// Gives the catalogue's vehicles and riders what the shop data says of each: collection, unlock rule,
/// currency, price, secrecy and the poses the menus show them in. Returns the reward track, the item names
/// earned through experience in order. Outside data: what does not read (not JSON, a wrong type, an unknown
/// value, an item the catalogue has not) is logged with a warning naming it and leaves the item's own value;
/// a catalogue item the data does not mention is named too.
std::vector<std::string> ApplyInventoryData(std::string_view json, const std::vector<InventoryItem*>& items);

}  // namespace dashvale::content
