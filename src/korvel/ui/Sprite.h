#pragma once

#include <memory>
#include <string>

#include "korvel/math/Math.h"
#include "korvel/render/Texture2D.h"
#include "korvel/ui/UiRect.h"

namespace korvel {

/// A named part of an atlas texture. `border` (left, bottom, right, top, in the atlas's pixels) is the edge
/// kept unstretched when an image is drawn sliced, so rounded corners stay round at any size.
struct Sprite {
    std::string name;
    TexturePtr texture;
    UiRect pixels;  ///< in the atlas, from its bottom-left corner
    Vector4 border{0.0f};

    Vector2 size() const { return Vector2(pixels.width, pixels.height); }
    Vector2 UvAt(float px, float py) const {
        return Vector2(px / static_cast<float>(texture->width()), py / static_cast<float>(texture->height()));
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace korvel
