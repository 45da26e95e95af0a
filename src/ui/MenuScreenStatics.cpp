/*
 * Keeps the shared list of menu screens and opens, closes and finds them by name or by pointer.
 * SetupMenuScreens has to fill the list first, because the name lookups and the calls that take a
 * pointer act only on screens in it. The overloads that take a name resolve it through GetByName.
 * Each closing call first lets TestWhipeCurrentMenu decide whether currentMenu is forgotten, then
 * closes.
 */
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Transform.h"
#include "ui/MenuScreen.h"

namespace dashvale {

void MenuScreen::SetupMenuScreens(korvel::Transform* menuParent) {
    // Cleared before the parent is checked, so a failed setup leaves an empty list and not the
    // screens of an earlier one.
    screens.clear();
    if (!menuParent) {
        korvel::Log::Error("Menu screens set up without a parent");
        return;
    }
    for (MenuScreen* screen : menuParent->gameObject()->GetComponentsInChildren<MenuScreen>(true)) {
        screens.emplace_back(screen);
        // Screens switched off here stay in the list and can still be found by name.
        if (!screen->autoOpen) screen->gameObject()->SetActive(false);
    }
}

MenuScreen* MenuScreen::GetByName(std::string_view targetName) {
    for (const korvel::Ref<MenuScreen>& screen : screens) {
        if (MenuScreen* found = screen.Get(); found && found->gameObject()->name == targetName) return found;
    }
    return nullptr;
}

MenuScreen* MenuScreen::Open(std::string_view targetMenuName, bool useAnimation) {
    MenuScreen* target = GetByName(targetMenuName);
    if (!target) {
        korvel::Log::Error("Can't find menu screen ", targetMenuName);
        return nullptr;
    }
    return Open(target, useAnimation);
}

MenuScreen* MenuScreen::Open(MenuScreen* targetMenu, bool useAnimation) {
    // Null also comes back when the target is already the current menu, so a null result does not
    // have to mean a missing screen.
    if (!targetMenu || currentMenu == targetMenu) return nullptr;
    if (targetMenu->closePreviousMenu) {
        for (const korvel::Ref<MenuScreen>& screen : screens) {
            MenuScreen* other = screen.Get();
            if (other && other != targetMenu && other->open) other->Close(true);
        }
    }
    for (const korvel::Ref<MenuScreen>& screen : screens) {
        if (screen == targetMenu) {
            // The walk ends right after this call, so the list is not read again once the target's
            // own code has run.
            targetMenu->Open(useAnimation, true);
            break;
        }
    }
    return targetMenu;
}

void MenuScreen::OpenPrevious() {
    if (MenuScreen* current = currentMenu.Get()) current->Back(false);
}

void MenuScreen::Close(std::string_view targetMenuName, bool whipeCurrentMenu, bool useAnimation) {
    TestWhipeCurrentMenu(whipeCurrentMenu);
    if (MenuScreen* target = GetByName(targetMenuName)) target->Close(useAnimation);
}

void MenuScreen::Close(MenuScreen* targetMenu, bool whipeCurrentMenu, bool useAnimation) {
    TestWhipeCurrentMenu(whipeCurrentMenu);
    for (const korvel::Ref<MenuScreen>& screen : screens) {
        if (targetMenu && screen == targetMenu) {
            targetMenu->Close(useAnimation);
            return;
        }
    }
}

void MenuScreen::CloseAll(bool whipeCurrentMenu, bool useAnimation) {
    TestWhipeCurrentMenu(whipeCurrentMenu);
    // A copy: a close may run code that sets the screens up again.
    const std::vector<korvel::Ref<MenuScreen>> all = screens;
    for (const korvel::Ref<MenuScreen>& screen : all) {
        if (MenuScreen* target = screen.Get()) target->Close(useAnimation);
    }
}

// The current menu is forgotten when the caller asks for it, or without being asked when it has a
// previous menu.
void MenuScreen::TestWhipeCurrentMenu(bool whipeCurrentMenu) {
    MenuScreen* current = currentMenu.Get();
    if ((current && current->previousMenu) || whipeCurrentMenu) currentMenu = nullptr;
}

bool MenuScreen::IsOpen(std::string_view targetMenuName) {
    const MenuScreen* target = GetByName(targetMenuName);
    if (!target) {
        korvel::Log::Error("Can't find menu screen ", targetMenuName);
        return false;
    }
    return target->open;
}

}  // namespace dashvale
