#pragma once

#include <string>
#include <string_view>

#include "korvel/core/Ref.h"
#include "korvel/ui/Sprite.h"

namespace dashvale {

class InventoryItem;

/// The shop's view of one item: the item, its picture and its name.
class UISkin {
public:
    UISkin() = default;
    explicit UISkin(const InventoryItem& shownItem);

    korvel::Ref<const InventoryItem> item;
    korvel::SpritePtr previewImage;
    std::string name;

    /// The shop title of the item's collection; empty without an item.
    std::string_view GetCollectionName() const;
};

}  // namespace dashvale
