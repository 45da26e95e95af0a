/*
 * Binds the general shop cell to the character-skin save fields and wardrobe function, through one
 * slot shared by all cells.
 */
#include "shop/CharSkinShopItem.h"

#include "shop/PlayerWardrobe.h"

namespace dashvale {

const SkinSlot& CharSkinShopItem::Slot() const {
    static const SkinSlot charSkins{&Var::GameSaveData::unlockedCharSkins, &Var::GameSaveData::currentCharSkinName,
                                    &PlayerWardrobe::WearCharSkin};
    return charSkins;
}

}  // namespace dashvale
