#pragma once

#include "shop/ShopItem.h"

namespace dashvale {

/// A shop cell of a character skin: owned in `unlockedCharSkins`, equipped as `currentCharSkinName`.
class CharSkinShopItem final : public ShopItem {
protected:
    const SkinSlot& Slot() const override;
};

}  // namespace dashvale
