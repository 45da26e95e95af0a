#pragma once

#include <vector>

#include "game/GameLogic.h"
#include "korvel/core/Ref.h"
#include "korvel/core/Routine.h"
#include "save/CurrencyType.h"
#include "shop/ShopCategory.h"
#include "ui/MenuScreen.h"

namespace korvel {
class RectTransform;
}

namespace dashvale {

class GemOfferShopElement;
class ShopElement;
class ShopItem;
class ShopTab;
class ShopTabButton;

/// The shop: one tab per category with its grid of items, opened from the main menu through the `Shop`
/// state. While it is open the game camera frames the player from the current tab's framing, so a selected
/// item is seen on the player. The grids are built once, when the screen is created with the scene.
///
/// Split by topic: opening, closing and tabs (ShopScreen.cpp), the free-currency offer and the culling of
/// rows outside the view (ShopScreenOffers.cpp).
class ShopScreen final : public MenuScreen {
public:
    using CategoryType = ShopCategory;

    static inline CurrencyType currentCurrencyType = CurrencyType::Gems;  ///< of the free-currency offer
    static inline int currentOfferShowCount = 0;  ///< openings with the current offer currency

    std::vector<korvel::Ref<ShopTabButton>> shopTabButtons;
    std::vector<korvel::Ref<ShopTab>> shopTabs;  ///< one per category
    std::vector<korvel::Ref<GemOfferShopElement>> gemOffers;  ///< created by the tabs
    korvel::Ref<korvel::RectTransform> itemViewRect;  ///< the visible scroll window
    korvel::Ref<ShopTab> currentTab;  ///< none while closed
    korvel::Ref<ShopItem> lastSelectedShopItem;
    GameLogic::GameState backState = GameLogic::GameState::MainMenu;
    korvel::Ref<ShopElement> emptyItemTemplate;
    korvel::Ref<ShopElement> categoryTitleTemplate;
    korvel::Ref<GemOfferShopElement> gemsOfferElement;

private:
    korvel::Coroutine itemsAppearing_;

public:
    CategoryType category = CategoryType::Vehicle;  ///< not read by the screen

    /// Hands the tab buttons this screen, builds every tab's grid and hides the templates.
    void Awake() override;
    /// Cells scrolled out of the view hide their contents.
    void LateUpdate() override;
    void Open(bool useAnimation = true, bool setPreviousMenu = true) override;
    void Close(bool useAnimation = true) override;
    /// Returns to `backState`; the state's own screen then opens.
    void Back(bool waitForAnimation = false) override;

    void SetCategory(CategoryType newCategory);
    /// Every third opening (by default) the free offer switches between gems and coins.
    void SetCurrencyOffer();
    void DeselectLastShopItem();
    void RefreshTabButtons();
    void AnimateItemsAppearing();
    void StopItemsAppearing();
    void BackButton();
    /// Shows a cell's contents only while some of it is inside the view.
    void CullItems();

    void VisitReferences(korvel::ReferenceVisitor& visit) override;
};

}  // namespace dashvale
