#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "korvel/ui/Sprite.h"
#include "korvel/ui/SpriteSheet.h"

namespace korvel {

/// The toolkit's built-in sprites, painted in code into one atlas the first time anything asks: "panel",
/// "button", "pill", "circle", "glow", and the icons "coin", "gem", "key", "chest", "star", "lock", "crown",
/// "settings", "shop", "play", "back", "arrow_left", "arrow_right", "finger", "vehicle", "rider", "emote",
/// "check", "close". Panels and buttons are white so an image's colour tints them, and carry borders for
/// slicing; icons carry their own colours.
class UiSprites {
public:
    /// The shared set (built once per process; read-only afterwards).
    static const UiSprites& Builtin();
    /// Null (and a warning) for a name it does not have.
    SpritePtr Get(std::string_view name) const;
    std::vector<std::string> names() const;
    const TexturePtr& texture() const { return sheet_.texture(); }

private:
    UiSprites();
    void Put(const std::string& name, int size, const std::vector<Color32>& pixels, float border);
    void PaintIcons();

    static constexpr int kIconSize = 128;  ///< atlas pixels per icon

    SpriteSheet sheet_;
};

}  // namespace korvel
