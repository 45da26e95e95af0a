/*
 * Paints five shop cell backgrounds into one atlas texture and stores them, with built-in icons,
 * in the resource catalogue. The painting happens in the ShopCards constructor, which runs once
 * behind Cards(). PrepareShopCatalogue triggers it early, and FillShopCatalogue triggers it itself
 * if nothing has done so yet, so neither call depends on the other.
 */
#include "content/shop/ShopCatalogue.h"

#include <memory>

#include "catalogue/ResourceManager.h"
#include "korvel/render/Texture2D.h"
#include "korvel/ui/SpritePainter.h"
#include "korvel/ui/UiSprites.h"

namespace dashvale::content {
namespace {

using korvel::Color;
using korvel::SpritePainter;
using korvel::Vector2;

// Side of one square card. Five cards make an atlas 640 pixels wide and 128 high.
constexpr int CARD_PIXELS = 128;
// With 44 kept on both sides of a sprite rectangle 127 pixels wide, 39 pixels are left in the
// middle to stretch.
constexpr float CARD_BORDER = 44.0f;  ///< atlas pixels kept unstretched, the rounded corners

/// How one cell background looks: a top-to-bottom gradient inside a rim.
struct CardLook {
    Color top, bottom, rim;
    float rimWidth;
};

/// The five backgrounds of a shop cell side by side in one small atlas.
struct ShopCards {
    korvel::SpritePtr available, availableSelected, buyable, buyableSelected, inUse;

    ShopCards() {
        // Row order is tied to the slots array below: row i is stored through slots[i]. A new look
        // needs a slot at the same position, because count comes from this table and the loop
        // would otherwise index past the slots.
        const CardLook looks[] = {
            {Color::FromHex(0xEAF4FF), Color::FromHex(0xB9D6F5), Color::FromHex(0x3C5C8C), 0.05f},  // owned
            {Color::FromHex(0xFFF6C8), Color::FromHex(0xFFD36A), Color::FromHex(0xFF9F1C), 0.12f},  // owned, chosen
            {Color::FromHex(0x52608A), Color::FromHex(0x2E3A5E), Color::FromHex(0x1A2240), 0.05f},  // for sale
            {Color::FromHex(0x6A78A8), Color::FromHex(0x3A4772), Color::FromHex(0xFFC62E), 0.12f},  // for sale, chosen
            {Color::FromHex(0xB8F5C4), Color::FromHex(0x47D16B), Color::FromHex(0x1E6B33), 0.07f},  // worn
        };
        constexpr int count = static_cast<int>(sizeof looks / sizeof looks[0]);
        auto texture = std::make_shared<korvel::Texture2D>(CARD_PIXELS * count, CARD_PIXELS, Color::clear());
        texture->name = "Shop-Cards";
        // Smaller mip levels would average pixels across card borders and bleed one state's
        // colours into the next.
        texture->mipmaps = false;
        texture->wrapMode = korvel::Texture2D::WrapMode::Clamp;
        korvel::SpritePtr* slots[] = {&available, &availableSelected, &buyable, &buyableSelected, &inUse};
        for (int i = 0; i < count; ++i) {
            const CardLook& look = looks[i];
            const SpritePainter::Layer card{SpritePainter::Box(Vector2(0.0f), Vector2(1.1f), 0.4f), look.top,
                                            look.bottom, look.rim, look.rimWidth, false};
            const std::vector<korvel::Color32> pixels = SpritePainter::Paint(CARD_PIXELS, {card}, false);
            // Copies the card into its column of the atlas. A row of the atlas is count cards
            // long, so pixel (3, 1) of card 2 goes to 1 * 640 + 2 * 128 + 3 = 899, while its
            // source index is 1 * 128 + 3 = 131.
            for (int y = 0; y < CARD_PIXELS; ++y) {
                for (int x = 0; x < CARD_PIXELS; ++x) {
                    texture->mutablePixels()[static_cast<std::size_t>(y * CARD_PIXELS * count + i * CARD_PIXELS + x)] =
                        pixels[static_cast<std::size_t>(y * CARD_PIXELS + x)];
                }
            }
            auto sprite = std::make_shared<korvel::Sprite>();
            sprite->name = "shop_card_" + std::to_string(i);
            sprite->texture = texture;
            // Half a pixel in, so bilinear sampling never reaches the neighbouring card.
            sprite->pixels = korvel::UiRect{static_cast<float>(i * CARD_PIXELS) + 0.5f, 0.5f, CARD_PIXELS - 1.0f,
                                            CARD_PIXELS - 1.0f};
            sprite->border = korvel::Vector4(CARD_BORDER);
            *slots[i] = sprite;
        }
        // Applied once, after the last card has been written into the pixels.
        texture->Apply();
    }
};

// A local static is initialised once even when several threads arrive together; the later ones
// wait until the painting is done. The returned reference stays valid until the process shuts
// down.
const ShopCards& Cards() {
    static const ShopCards cards;
    return cards;
}

}  // namespace

void PrepareShopCatalogue() { Cards(); }

void FillShopCatalogue(ResourceManager& resources) {
    const ShopCards& cards = Cards();
    const korvel::UiSprites& builtin = korvel::UiSprites::Builtin();
    ResourceManager::Sprites::Shop& shop = resources.sprites.shop;
    shop.availableNormalBackground = cards.available;
    shop.availableSelectedBackground = cards.availableSelected;
    shop.buyableNormalBackground = cards.buyable;
    shop.buyableSelectedBackground = cards.buyableSelected;
    shop.inUseNormalBackground = cards.inUse;
    shop.vehicleSkinIcon = builtin.Get("vehicle");
    shop.charSkinIcon = builtin.Get("rider");
    shop.emoteIcon = builtin.Get("emote");
    // Whoever filled the currency icons first keeps them.
    shop.currencyTypeIcons.emplace(CurrencyType::Coins, builtin.Get("coin"));
    shop.currencyTypeIcons.emplace(CurrencyType::Gems, builtin.Get("gem"));
}

}  // namespace dashvale::content
