#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "korvel/render/Color.h"
#include "korvel/ui/Sprite.h"

namespace dashvale::content {

/// The pictures of the reward screens, painted in code into one atlas the first time anything asks, in the
/// look of the toolkit's icons: "chest_closed", "chest_open", "coin_bag", "gem_bag", "sparkle", and the
/// prize portraits "portrait_Ninja", "portrait_Bear", "portrait_Robot".
class RewardSprites {
public:
    /// The shared set (built once per process; read-only afterwards).
    static const RewardSprites& Shared();
    /// Null (and a warning) for a name it does not have.
    korvel::SpritePtr Get(std::string_view name) const;

private:
    RewardSprites();
    void Put(const std::string& name, int size, const std::vector<korvel::Color32>& pixels);
    void PaintChests();
    void PaintPurses();
    void PaintPortraits();

    korvel::TexturePtr texture_;
    std::unordered_map<std::string, korvel::SpritePtr> sprites_;
    int cursorX_ = 0, cursorY_ = 0, rowHeight_ = 0;
};

}  // namespace dashvale::content
