#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "korvel/render/Texture2D.h"
#include "korvel/ui/Sprite.h"

namespace dashvale {
class ResourceManager;
}

namespace dashvale::screens {

/// The sprites of the options and rate-us screens that the toolkit's set has no use for elsewhere: the
/// switch backgrounds ("toggle_on", "toggle_off"), their icons ("sound", "vibration"), the option icons
/// ("shield", "bug", "person") and the rating stars ("star_empty", "star_full", "star_pressed"). Painted in
/// code into one atlas, once per process: they are assets, read-only after the first use.
class MenuSprites {
public:
    static const MenuSprites& Shared();
    /// Null (and a warning) for a name it does not have.
    korvel::SpritePtr Get(std::string_view name) const;

private:
    MenuSprites();
    void Put(const std::string& name, int size, const std::vector<korvel::Color32>& pixels, float border);
    void PaintIcons();

    korvel::TexturePtr texture_;
    std::unordered_map<std::string, korvel::SpritePtr> sprites_;
    int cursorX_ = 0, cursorY_ = 0, rowHeight_ = 0;
};

/// Gives the catalogue the options screen's switch backgrounds.
void FillSettingsSprites(ResourceManager& resources);

}  // namespace dashvale::screens
