/*
 * Runs one category button of the shop: it picks the icon, switches between two looks and passes a
 * press on to the screen. Whether the button is the current one is read from the screen's
 * currentTab each time, so no pressed state is stored and Refresh has to run after the tab
 * changes.
 */
#include "shop/ShopTabButton.h"

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/ui/Image.h"
#include "shop/ShopScreen.h"
#include "shop/ShopTab.h"
#include "ui/GameUI.h"

namespace dashvale {

void ShopTabButton::Start() {
    if (korvel::UiAnimator* badge = comingSoonAnimator.Get()) badge->gameObject()->SetActive(locked);
    ToggleNotification(false);
    Setup();
}

// Without resources the icons keep their sprites. A category other than Vehicle or CharSkin gets
// the emote icon.
void ShopTabButton::Setup() {
    const ResourceManager* resources = The::resources.Get();
    if (!resources) return;
    const ResourceManager::Sprites::Shop& sprites = resources->sprites.shop;
    const korvel::SpritePtr& icon = category == ShopCategory::Vehicle    ? sprites.vehicleSkinIcon
                                    : category == ShopCategory::CharSkin ? sprites.charSkinIcon
                                                                         : sprites.emoteIcon;
    for (const korvel::Ref<korvel::Image>& ref : icons) {
        if (korvel::Image* image = ref.Get()) image->sprite = icon;
    }
}

// Also false when there is no screen or no current tab, in which case Refresh shows the inactive
// look.
bool ShopTabButton::ShowsCurrentTab() const {
    const ShopScreen* screen = shopScreen.Get();
    const ShopTab* tab = screen ? screen->currentTab.Get() : nullptr;
    return tab && tab->categoryType == category;
}

void ShopTabButton::PressButton() {
    // Checked before the click feedback, so pressing the tab already shown does nothing at all.
    if (ShowsCurrentTab()) return;
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->ClickFeedback();
    // A locked button still clicks and pops its badge, but does not reach SetCategory.
    if (locked) {
        if (korvel::UiAnimator* badge = comingSoonAnimator.Get()) badge->SetTrigger(POP_TRIGGER);
        return;
    }
    ShopScreen* screen = shopScreen.Get();
    if (!screen) {
        korvel::Log::Error("The shop tab button ", gameObject()->name, " has no shop screen");
        return;
    }
    screen->SetCategory(category);
}

void ShopTabButton::Refresh() {
    const bool current = ShowsCurrentTab();
    if (korvel::GameObject* look = activeContent.Get()) look->SetActive(current);
    if (korvel::GameObject* look = inactiveContent.Get()) look->SetActive(!current);
}

void ShopTabButton::ToggleNotification(bool toggle) {
    for (const korvel::Ref<korvel::Image>& ref : notificationImages) {
        if (korvel::Image* image = ref.Get()) image->gameObject()->SetActive(toggle);
    }
}

void ShopTabButton::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(activeContent);
    visit(inactiveContent);
    visit(notificationImages);
    visit(icons);
    visit(comingSoonAnimator);
    visit(shopScreen);
}

}  // namespace dashvale
