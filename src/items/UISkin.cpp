/*
 * Copies an item's picture and name for the shop at construction, while the collection title is
 * looked up through the reference on each call.
 */
#include "items/UISkin.h"

#include "items/InventoryItem.h"
#include "korvel/core/GameObject.h"

namespace dashvale {

UISkin::UISkin(const InventoryItem& shownItem)
    : item(&shownItem), previewImage(shownItem.previewImage), name(shownItem.gameObject()->name) {}

std::string_view UISkin::GetCollectionName() const {
    const InventoryItem* shown = item.Get();
    return shown ? InventoryItem::CollectionName(shown->collectionType) : std::string_view();
}

}  // namespace dashvale
