#pragma once

#include <string_view>

#include "korvel/ui/Sprite.h"
#include "korvel/ui/SpriteSheet.h"

namespace dashvale {
class ResourceManager;
}

namespace dashvale::screens {

/// The menus' own sprites beside the toolkit's set, painted once per process into one atlas: the upgrade
/// buttons' backgrounds ("upgrade_active", "upgrade_inactive", "upgrade_ad", sliced like "button"), the
/// grey coin of a price out of reach ("coin_grey"), the icons "speed", "coin_bonus", "start_boost" and
/// "video" (a rewarded advertisement); the options screen's switch backgrounds ("toggle_on", "toggle_off",
/// sliced), their icons ("sound", "vibration"), the option icons ("shield", "bug", "person") and the rating
/// stars ("star_empty", "star_full", "star_pressed").
class MenuSprites {
public:
    static const MenuSprites& Shared();
    /// Null, with a warning, for a name it does not have.
    korvel::SpritePtr Get(std::string_view name) const;

private:
    MenuSprites();

    korvel::SpriteSheet sheet_;
};

/// Gives the catalogue the options screen's switch backgrounds.
void FillSettingsSprites(ResourceManager& resources);

}  // namespace dashvale::screens
