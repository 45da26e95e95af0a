/*
 * Drives the menu and shop by queuing pointer events on a scripted input, one small step per call.
 * AtMainMenu claims a reward, takes a skin offer or opens the shop; InShop then rescans the
 * current tab on each call and does the first thing still needed: scroll, select, get, change tab
 * or leave. No step waits for its result; the next call reads the screen afresh. Taps and drags
 * share lastTap_, which spaces them out, while menusSinceVisit_ decides when a visit is due.
 */
#include "autopilot/ShopVisit.h"

#include <algorithm>
#include <cmath>

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "items/InventoryItem.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/input/ScriptedInput.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "save/Var.h"
#include "shop/MainMenuShopEntries.h"
#include "shop/Ownership.h"
#include "shop/ShopItem.h"
#include "shop/ShopScreen.h"
#include "shop/ShopTab.h"
#include "shop/ShopTabButton.h"
#include "shop/SkinAttentionButton.h"
#include "ui/MainMenu.h"
#include "ui/MenuScreen.h"
#include "ui/RewardPopUp.h"
#include "vehicles/CharSkin.h"
#include "vehicles/PawnSkin.h"

namespace dashvale::autopilot {
namespace {

constexpr double DRAG_SECONDS = 0.4;
// InShop holds off until the drag and this rest are over, because cell positions measured on a
// moving grid would be stale.
constexpr double DRAG_HOLD = 0.2;  ///< s the finger rests before lifting, so the grid does not coast on
constexpr int DRAG_STEPS = 12;

// Null is accepted, so callers can pass the result of a lookup directly.
bool Usable(const korvel::Button* button) {
    return button && button->interactable && button->enabled() && button->gameObject()->activeInHierarchy();
}

const char* CurrencyName(CurrencyType type) { return type == CurrencyType::Gems ? "Gems" : "Coins"; }

/// What the autopilot would take: an item it can pay for, or one an advertisement unlocks.
bool Wanted(const InventoryItem& item) {
    if (Ownership::IsOwned(item)) return false;
    // An item that is unlocked but not yet owned is wanted whatever the balance; the price is
    // compared only for currency items, and a balance equal to the price is enough.
    if (item.IsUnlocked()) return true;
    return item.unlockCondition == InventoryItem::UnlockConditionType::Currency &&
           Var::gameSaveData.GetCurrency(item.currencyType) >= item.price;
}

/// The cell's button that gets the item now: buy, or unlock for an advertisement.
korvel::Button* GetButton(const ShopItem& item) {
    // Buying comes first when both buttons can be pressed.
    if (Usable(item.buyButton.Get())) return item.buyButton.Get();
    if (Usable(item.unlockForAdButton.Get())) return item.unlockForAdButton.Get();
    return nullptr;
}

// Only the vertical extent is compared, edges included. A cell whose contents are switched off
// counts as outside even if its rectangle fits, which makes InShop scroll towards it.
bool InsideView(const ShopScreen& shop, ShopItem& item) {
    const korvel::RectTransform* view = shop.itemViewRect.Get();
    const korvel::RectTransform* cell = item.Rect();
    const korvel::GameObject* contents = item.contents.Get();
    if (!view || !cell || !contents || !contents->activeSelf()) return false;
    const korvel::UiRect& window = view->rect();
    const korvel::UiRect& box = cell->rect();
    return box.y >= window.y && box.y + box.height <= window.y + window.height;
}

ShopTabButton* TabButton(const ShopScreen& shop, ShopCategory category) {
    for (const korvel::Ref<ShopTabButton>& ref : shop.shopTabButtons) {
        if (ShopTabButton* button = ref.Get(); button && button->category == category) return button;
    }
    return nullptr;
}

}  // namespace

ShopVisit::ShopVisit(korvel::ScriptedInput& script) : script_(script) {}

void ShopVisit::MenuEntered() { ++menusSinceVisit_; }

// Queues a tap at the button's centre. False means that nothing was queued and lastTap_ is
// unchanged, so the caller may try something else at once.
bool ShopVisit::Tap(const korvel::Button& button, double now) {
    korvel::Canvas* canvas = button.GetComponentInParent<korvel::Canvas>();
    const korvel::RectTransform* rect = button.GetComponent<korvel::RectTransform>();
    if (!canvas || !rect) return false;
    // The layout is brought up to date before the rectangle is read; otherwise the tap could land
    // where the button used to be.
    canvas->Layout();
    script_.Tap(canvas->CanvasToScreen(rect->rect().center()), now);
    lastTap_ = now;
    return true;
}

// Uses the same Wanted test as the shop scan, so a visit is not started for items that InShop
// would then pass over. An item an advertisement unlocks counts too, even with no coins.
bool ShopVisit::Affordable() const {
    const ResourceManager* resources = The::resources.Get();
    if (!resources) return false;
    for (const auto& skin : resources->allSkins) {
        if (skin && Wanted(*skin)) return true;
    }
    for (const auto& skin : resources->allCharSkins) {
        if (skin && Wanted(*skin)) return true;
    }
    return false;
}

bool ShopVisit::AtMainMenu(double now, double since) {
    // Waiting returns true as well, which keeps the caller off the start button until the menu has
    // been looked at.
    if (now - since < PAUSE) return true;
    if (now - lastTap_ < RETRY_PAUSE) return true;
    // A reward pop-up over the menu is looked at for a moment, then claimed.
    if (const RewardPopUp* popUp = MenuScreen::FindMenuScreen<RewardPopUp>(); popUp && popUp->open) {
        if (now - lastTap_ < REWARD_LOOK) return true;
        const korvel::GameObject* claim = popUp->claimButton.Get();
        const korvel::Button* button = claim ? claim->GetComponent<korvel::Button>() : nullptr;
        if (Usable(button) && Tap(*button, now)) korvel::Log::Info("Autopilot: claiming the offered reward");
        // True even when the claim button cannot be pressed: while the pop-up is open, nothing on
        // the menu beneath it is tapped.
        return true;
    }
    const MainMenu* menu = MenuScreen::FindMenuScreen<MainMenu>();
    const MainMenuShopEntries* entries = menu ? menu->GetComponent<MainMenuShopEntries>() : nullptr;
    if (!entries) return false;
    const SkinAttentionButton* offer = entries->skinAttentionButton.Get();
    const korvel::Button* offerButton = offer ? offer->GetComponent<korvel::Button>() : nullptr;
    // The item is checked along with the button because the log line below dereferences it.
    if (Usable(offerButton) && SkinAttentionButton::attentionItem) {
        korvel::Log::Info("Autopilot: taking the menu's offer of ",
                          SkinAttentionButton::attentionItem->gameObject()->name);
        return Tap(*offerButton, now);
    }
    const korvel::Button* shop = entries->shopButton.Get();
    // A race between two visits: coming back from the shop is a main menu too.
    const bool due = menusSinceVisit_ >= 2 && (Affordable() || menusSinceVisit_ > MENUS_BETWEEN_LOOKS);
    // With something to get, the second menu since the last visit is enough; with nothing, the
    // count must exceed MENUS_BETWEEN_LOOKS, so the fifth menu leads to a visit.
    if (!Usable(shop) || !due) return false;
    // The per-visit state is cleared here, before the shop opens, since InShop runs many times
    // during one visit and cannot tell which call is the first.
    menusSinceVisit_ = 0;
    vehiclesSeen_ = false;
    bought_ = 0;
    korvel::Log::Info("Autopilot: visiting the shop with ", Var::gameSaveData.GetCurrency(CurrencyType::Coins),
                      " coins and ", Var::gameSaveData.GetCurrency(CurrencyType::Gems), " gems");
    return Tap(*shop, now);
}

void ShopVisit::InShop(double now, double since) {
    ShopScreen* shop = MenuScreen::FindMenuScreen<ShopScreen>();
    if (!shop || !shop->open) return;
    // The script must be idle too, so a drag still being played is never mixed with a new tap.
    if (now - since < PAUSE || now - lastTap_ < RETRY_PAUSE || !script_.idle()) return;
    // Checked before the items, so one that stays wanted but cannot be obtained does not hold the
    // visit past the limit.
    if (now - since > VISIT_LIMIT) {
        Leave(*shop, now, "the visit took too long");
        return;
    }
    ShopTab* tab = shop->currentTab.Get();
    if (!tab) return;
    // The scan starts from the top each time. Items obtained meanwhile are owned, fail Wanted and
    // drop out, so no position has to be remembered between calls.
    for (const korvel::Ref<ShopItem>& ref : tab->generatedItems) {
        ShopItem* item = ref.Get();
        if (!item || !item->skin.item || !Wanted(*item->skin.item)) continue;
        if (!InsideView(*shop, *item)) {
            ScrollTo(*shop, *item, now);
            return;
        }
        // Selecting is a step of its own: the get button is looked for only in a later call, once
        // the item reports itself selected. An item without a usable button then falls through to
        // the next one.
        if (!item->selected) {
            Tap(*item->GetComponent<korvel::Button>(), now);
            return;
        }
        if (korvel::Button* get = GetButton(*item)) {
            const InventoryItem& wanted = *item->skin.item;
            if (wanted.IsUnlocked()) {
                korvel::Log::Info("Autopilot: unlocking ", item->skin.name, " for an advertisement");
            } else {
                korvel::Log::Info("Autopilot: buying ", item->skin.name, " for ", wanted.price, " ",
                                  CurrencyName(wanted.currencyType));
            }
            ++bought_;
            Tap(*get, now);
            return;
        }
    }
    if (!vehiclesSeen_) {
        // Set before the tap is tried, so each visit attempts the vehicle tab at most once and the
        // next scan that finds nothing ends in Leave.
        vehiclesSeen_ = true;
        if (ShopTabButton* vehicles = TabButton(*shop, ShopCategory::Vehicle)) {
            const korvel::GameObject* face = vehicles->inactiveContent.Get();
            if (const korvel::Button* button = face ? face->GetComponent<korvel::Button>() : nullptr; Usable(button)) {
                Tap(*button, now);
                return;
            }
        }
    }
    Leave(*shop, now, "nothing more to buy");
}

void ShopVisit::ScrollTo(const ShopScreen& shop, ShopItem& item, double now) {
    const korvel::RectTransform* view = shop.itemViewRect.Get();
    const korvel::RectTransform* cell = item.Rect();
    korvel::Canvas* canvas = view ? view->GetComponentInParent<korvel::Canvas>() : nullptr;
    if (!canvas || !cell) return;
    const korvel::UiRect& window = view->rect();
    // The cell's contents may be culled, but the cell itself is laid out wherever the grid holds it.
    const float missing = window.center().y - cell->rect().center().y;
    // One drag covers at most 40% of the window's height, centred on its middle so both ends stay
    // inside. With a height of 500 and 700 missing, step is 200 and the finger goes from 100 below
    // the centre value to 100 above it; later calls cover the rest.
    const float step = std::clamp(missing, -window.height * 0.4f, window.height * 0.4f);
    const korvel::Vector2 from = canvas->CanvasToScreen(window.center() - korvel::Vector2(0.0f, step * 0.5f));
    const korvel::Vector2 to = canvas->CanvasToScreen(window.center() + korvel::Vector2(0.0f, step * 0.5f));
    script_.Press(from, now);
    for (int i = 1; i <= DRAG_STEPS; ++i) {
        const float t = static_cast<float>(i) / DRAG_STEPS;
        script_.MoveTo(from + (to - from) * t, now + DRAG_SECONDS * t);
    }
    script_.Release(to, now + DRAG_SECONDS + DRAG_HOLD);
    // Stamped with the moment the finger lifts, which is still ahead: the next step comes no
    // sooner than 0.6 + 0.6 = 1.2 s from now.
    lastTap_ = now + DRAG_SECONDS + DRAG_HOLD;
}

void ShopVisit::Leave(ShopScreen& shop, double now, const char* why) {
    korvel::Log::Info("Autopilot: leaving the shop (", why, ") after ", bought_, " new items, riding ",
                      Var::gameSaveData.currentSkinName, " with ", Var::gameSaveData.currentCharSkinName);
    std::vector<korvel::Button*> buttons = shop.GetComponentsInChildren<korvel::Button>();
    for (korvel::Button* button : buttons) {
        // The button is found by its object's name, so renaming "Back" in the layout would leave
        // the autopilot without a way out.
        if (button->gameObject()->name == "Back" && Usable(button) && Tap(*button, now)) return;
    }
}

}  // namespace dashvale::autopilot
