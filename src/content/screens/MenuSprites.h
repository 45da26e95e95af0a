#pragma once

#include <string_view>

#include "korvel/ui/Sprite.h"
#include "korvel/ui/SpriteSheet.h"

namespace dashvale::screens {

/// The menus' own sprites beside the toolkit's set, painted once per process into one atlas: the upgrade
/// buttons' backgrounds ("upgrade_active", "upgrade_inactive", "upgrade_ad", sliced like "button"), the
/// grey coin of a price out of reach ("coin_grey") and the icons "speed", "coin_bonus", "start_boost" and
/// "video" (a rewarded advertisement).
class MenuSprites {
public:
    static const MenuSprites& Shared();
    /// Null, with a warning, for a name it does not have.
    korvel::SpritePtr Get(std::string_view name) const;

private:
    MenuSprites();

    korvel::SpriteSheet sheet_;
};

}  // namespace dashvale::screens
