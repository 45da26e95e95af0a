#pragma once

namespace korvel {
class Transform;
}

namespace dashvale {

class CharSkinShopItem;
class GemOfferShopElement;
class MainMenu;
class RewardPopUp;
class ShopElement;
class ShopScreen;
class VehicleShopItem;

/// The layouts of the shop, its cells and offers, the reward pop-up and the main menu's ways into the shop.
namespace screens {

ShopScreen* BuildShopScreen(korvel::Transform* root);
RewardPopUp* BuildRewardPopUp(korvel::Transform* root);
/// The shop button and the skin offer, on the main menu's screen.
void AddMainMenuShopEntries(MainMenu& menu);

// The shop's templates, built under `parent` switched off; the grids copy them.
VehicleShopItem* BuildVehicleCellTemplate(korvel::Transform* parent);
CharSkinShopItem* BuildCharSkinCellTemplate(korvel::Transform* parent);
ShopElement* BuildEmptyCellTemplate(korvel::Transform* parent);
ShopElement* BuildCollectionTitleTemplate(korvel::Transform* parent);
GemOfferShopElement* BuildCurrencyOfferTemplate(korvel::Transform* parent);

}  // namespace screens
}  // namespace dashvale
