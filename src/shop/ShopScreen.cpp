/*
 * Runs the shop menu: which tab is open, which cell is selected, and what the rest of the
 * interface shows meanwhile. `Awake` links the tab buttons and has the tabs build their items, so
 * it must come before `Open`. `Open` hides the race widgets and enters a category through
 * `SetCategory`, which swaps tabs, starts the cells' appearance and turns the camera. Leaving goes
 * through `Back`, which asks the game logic for another state, and `Close` undoes the selection
 * and brings the widgets back.
 */
#include "shop/ShopScreen.h"

#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "shop/ShopAdvertising.h"
#include "shop/ShopElement.h"
#include "shop/GemOfferShopElement.h"
#include "shop/ShopItem.h"
#include "shop/ShopTab.h"
#include "shop/ShopTabButton.h"
#include "ui/GameUI.h"
#include "vehicles/GameCamera.h"

namespace dashvale {
namespace {

constexpr const char* AD_SHOP_CLOSED = "ad_interstitial_shop_closed";

// Hides the race widgets while the shop is open and shows them again afterwards; parts that are
// missing are skipped.
void ShowRaceWidgets(bool shown) {
    GameUI* gameUI = The::gameUI.Get();
    if (!gameUI) return;
    if (HudUI* hud = gameUI->hud.Get()) hud->gameObject()->SetActive(shown);
    if (EnvironmentProgressionHudUI* bar = gameUI->environmentProgressionHud.Get()) {
        if (shown) {
            bar->Show();
        } else {
            bar->Hide();
        }
    }
}

}  // namespace

void ShopScreen::Awake() {
    MenuScreen::Awake();
    for (const korvel::Ref<ShopTabButton>& ref : shopTabButtons) {
        if (ShopTabButton* button = ref.Get()) button->shopScreen = this;
    }
    for (const korvel::Ref<ShopTab>& ref : shopTabs) {
        if (ShopTab* tab = ref.Get()) tab->InitializeItems();
    }
    // The templates and the gem offer start hidden, so they do not show up in the grid as elements
    // of their own.
    for (ShopElement* element : {emptyItemTemplate.Get(), categoryTitleTemplate.Get(),
                                 static_cast<ShopElement*>(gemsOfferElement.Get())}) {
        if (element) element->gameObject()->SetActive(false);
    }
}

void ShopScreen::Open(bool useAnimation, bool setPreviousMenu) {
    if (open) return;
    MenuScreen::Open(useAnimation, setPreviousMenu);
    // `Back` returns to this state, so each opening resets it to the main menu.
    backState = GameLogic::GameState::MainMenu;
    ShowRaceWidgets(false);
    if (GameUI* gameUI = The::gameUI.Get()) {
        gameUI->UnhideCurrency(true);
        if (CurrencyUI* counter = gameUI->currency.Get()) counter->ShowGems();
    }
    for (const korvel::Ref<ShopTab>& ref : shopTabs) {
        if (ShopTab* tab = ref.Get()) tab->Close();
    }
    // With a current tab left over, `SetCategory` could take the category as already shown and
    // return without opening it.
    currentTab = nullptr;
    // The shop always opens on the character skins.
    SetCategory(CategoryType::CharSkin);
    SetCurrencyOffer();
}

void ShopScreen::SetCategory(CategoryType newCategory) {
    if (const ShopTab* shown = currentTab.Get(); shown && shown->categoryType == newCategory) return;
    // Done before the old tab closes, so a skin that was only tried on comes off the player.
    DeselectLastShopItem();
    if (ShopTab* shown = currentTab.Get()) shown->Close();
    // If no tab matches, the shop is left without a current tab, and the tab buttons and camera
    // are not updated.
    currentTab = nullptr;
    for (const korvel::Ref<ShopTab>& ref : shopTabs) {
        if (ShopTab* tab = ref.Get(); tab && tab->categoryType == newCategory) {
            currentTab = tab;
            break;
        }
    }
    ShopTab* tab = currentTab.Get();
    if (!tab) {
        korvel::Log::Error("The shop has no tab for category ", static_cast<int>(newCategory));
        return;
    }
    tab->Open();
    if (tab->generateItems) {
        // The player may have changed since the grid was built (a new scene's team colours, a skin won meanwhile).
        tab->RefreshItems();
        AnimateItemsAppearing();
    }
    RefreshTabButtons();
    if (GameCamera* camera = The::camera.Get()) {
        // The orientation is stored first, so it is in place when the camera handles the state
        // change.
        camera->shopTabOrientation = tab->cameraOrientation;
        camera->GameStateChanged(GameLogic::GameState::Shop);
    }
}

void ShopScreen::DeselectLastShopItem() {
    if (ShopItem* item = lastSelectedShopItem.Get()) item->ToggleSelected(false, false);
    // `ToggleSelected` returns early for a cell that is not marked selected, so the record is
    // cleared here in any case.
    lastSelectedShopItem = nullptr;
}

void ShopScreen::RefreshTabButtons() {
    for (const korvel::Ref<ShopTabButton>& ref : shopTabButtons) {
        if (ShopTabButton* button = ref.Get()) button->Refresh();
    }
}

void ShopScreen::AnimateItemsAppearing() {
    // Stops the sequence of the tab shown before, so two do not run at once.
    StopItemsAppearing();
    if (ShopTab* tab = currentTab.Get()) itemsAppearing_ = StartCoroutine(tab->ItemsAppearingSequence());
}

void ShopScreen::StopItemsAppearing() { StopCoroutine(itemsAppearing_); }

void ShopScreen::Close(bool useAnimation) {
    if (!open || !gameObject()->activeInHierarchy()) return;
    MenuScreen::Close(useAnimation);
    // Puts the equipped skin back, so a skin that was tried on but not bought does not leave the
    // shop with the player.
    DeselectLastShopItem();
    if (const ShopTab* tab = currentTab.Get()) {
        for (const korvel::Ref<ShopItem>& ref : tab->generatedItems) {
            // Cells that are already inactive have nothing to fade out and are skipped.
            if (ShopItem* item = ref.Get(); item && item->gameObject()->activeInHierarchy()) item->Disappear();
        }
    }
    // A sequence still running would go on bringing in cells while the shop closes.
    StopItemsAppearing();
    ShowRaceWidgets(true);
    currentTab = nullptr;
}

// The argument is ignored. The screen does not close itself here; it only requests the stored
// state.
void ShopScreen::Back(bool) {
    if (GameLogic* logic = The::gameLogic.Get()) logic->CurrentGameState(backState);
}

void ShopScreen::BackButton() {
    // `ShopItem::PlayButton` calls `Back` directly, so leaving by that button asks for its own
    // placement and not for this one.
    ShopAdvertising::ShowInterstitial(AD_SHOP_CLOSED);
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    Back(false);
}

void ShopScreen::VisitReferences(korvel::ReferenceVisitor& visit) {
    MenuScreen::VisitReferences(visit);
    visit(shopTabButtons);
    visit(shopTabs);
    visit(gemOffers);
    visit(itemViewRect);
    visit(currentTab);
    visit(lastSelectedShopItem);
    visit(emptyItemTemplate);
    visit(categoryTitleTemplate);
    visit(gemsOfferElement);
}

}  // namespace dashvale
