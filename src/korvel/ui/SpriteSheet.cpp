#include "korvel/ui/SpriteSheet.h"

#include <algorithm>

#include "korvel/core/Log.h"

namespace korvel {

SpriteSheet::SpriteSheet(std::string textureName, int size)
    : texture_(std::make_shared<Texture2D>(size, size, Color::clear())), packer_(size, size, 1) {
    texture_->name = std::move(textureName);
    texture_->mipmaps = false;
    texture_->wrapMode = Texture2D::WrapMode::Clamp;
}

bool SpriteSheet::Add(const std::string& name, int size, const std::vector<Color32>& pixels, float border) {
    const std::optional<AtlasPacker::Place> place = packer_.Allocate(size, size);
    if (!place || size <= 0 || pixels.size() < static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {
        Log::Error("The sprite sheet '", texture_->name, "' has no room for '", name, "'");
        return false;
    }
    auto& target = texture_->mutablePixels();
    const int width = texture_->width();
    for (int y = 0; y < size; ++y) {
        std::copy_n(pixels.begin() + y * size, size, target.begin() + (place->y + y) * width + place->x);
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = texture_;
    // Half a pixel in from each side so bilinear sampling never reaches a neighbour.
    sprite->pixels = UiRect{static_cast<float>(place->x) + 0.5f, static_cast<float>(place->y) + 0.5f,
                            static_cast<float>(size) - 1.0f, static_cast<float>(size) - 1.0f};
    sprite->border = Vector4(border);
    sprites_[name] = std::move(sprite);
    return true;
}

void SpriteSheet::Apply() {
    // Sheets are sized for the sprites they might hold; what they do hold often fills half. Sprite coordinates
    // count from the bottom row, so they stay put; texture coordinates follow the new height when drawn.
    texture_->KeepBottomRows(packer_.usedHeight());
    packer_.Grow(texture_->height());
    texture_->Apply();
}

SpritePtr SpriteSheet::Find(std::string_view name) const {
    const auto found = sprites_.find(std::string(name));
    return found == sprites_.end() ? nullptr : found->second;
}

std::vector<std::string> SpriteSheet::names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : sprites_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace korvel
