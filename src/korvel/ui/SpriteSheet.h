#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "korvel/render/Color.h"
#include "korvel/ui/AtlasPacker.h"
#include "korvel/ui/Sprite.h"

namespace korvel {

/// Square sprites painted in code, packed into one texture so that a screen of them draws in few batches.
class SpriteSheet {
public:
    SpriteSheet(std::string textureName, int size);

    /// Copies `size` x `size` pixels (bottom row first) in as sprite `name`, with `border` atlas pixels kept
    /// unstretched when drawn sliced. False, with an error, when the sheet is full or the pixels are short.
    bool Add(const std::string& name, int size, const std::vector<Color32>& pixels, float border);
    /// Drops the rows above the last shelf and hands the painted pixels to the GPU; call once after the last
    /// `Add` (a later one finds no room).
    void Apply();
    /// Null when there is no sprite of that name.
    SpritePtr Find(std::string_view name) const;
    std::vector<std::string> names() const;
    const TexturePtr& texture() const { return texture_; }

private:
    TexturePtr texture_;
    AtlasPacker packer_;
    std::unordered_map<std::string, SpritePtr> sprites_;
};

}  // namespace korvel
