#include "korvel/ui/UiSprites.h"

#include <algorithm>

#include "korvel/core/Log.h"
#include "korvel/ui/SpritePainter.h"

namespace korvel {

namespace {
constexpr int kAtlasSize = 1024;
}  // namespace

const UiSprites& UiSprites::Builtin() {
    static const UiSprites sprites;
    return sprites;
}

UiSprites::UiSprites() : texture_(std::make_shared<Texture2D>(kAtlasSize, kAtlasSize, Color::clear())) {
    texture_->name = "UI-Sprites";
    texture_->mipmaps = false;
    texture_->wrapMode = Texture2D::WrapMode::Clamp;
    Put("panel", 128, SpritePainter::Panel(128, 40.0f, false, 0.0f), 48.0f);
    Put("panel_outlined", 128, SpritePainter::Panel(128, 40.0f, false, 5.0f), 48.0f);
    Put("button", 128, SpritePainter::Panel(128, 44.0f, true, 4.0f), 52.0f);
    Put("pill", 64, SpritePainter::Panel(64, 31.0f, false, 0.0f), 31.0f);
    Put("circle", 128, SpritePainter::Paint(128, {{SpritePainter::Circle(Vector2(0.0f), 1.1f)}}, false), 0.0f);
    std::vector<Color32> glow(64 * 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float d = math::Magnitude(Vector2(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f)) / 32.0f;
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            glow[static_cast<std::size_t>(y * 64 + x)] = Color32::From(Color(1.0f, 1.0f, 1.0f, a * a));
        }
    }
    Put("glow", 64, glow, 0.0f);
    PaintIcons();
    texture_->Apply();
}

void UiSprites::Put(const std::string& name, int size, const std::vector<Color32>& pixels, float border) {
    if (cursorX_ + size > kAtlasSize) {
        cursorX_ = 0;
        cursorY_ += rowHeight_;
        rowHeight_ = 0;
    }
    if (cursorY_ + size > kAtlasSize) {
        Log::Error("The UI sprite atlas is full; '", name, "' is left out");
        return;
    }
    auto& target = texture_->mutablePixels();
    for (int y = 0; y < size; ++y) {
        std::copy_n(pixels.begin() + y * size, size,
                    target.begin() + (cursorY_ + y) * kAtlasSize + cursorX_);
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = texture_;
    // Half a pixel in from each side so bilinear sampling never reaches a neighbour.
    sprite->pixels = UiRect{static_cast<float>(cursorX_) + 0.5f, static_cast<float>(cursorY_) + 0.5f,
                            static_cast<float>(size) - 1.0f, static_cast<float>(size) - 1.0f};
    sprite->border = Vector4(border);
    sprites_[name] = sprite;
    // A pixel of space between sprites.
    cursorX_ += size + 2;
    rowHeight_ = std::max(rowHeight_, size + 2);
}

SpritePtr UiSprites::Get(std::string_view name) const {
    const auto found = sprites_.find(std::string(name));
    if (found == sprites_.end()) {
        Log::Warning("No built-in UI sprite named '", name, "'");
        return nullptr;
    }
    return found->second;
}

std::vector<std::string> UiSprites::names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : sprites_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace korvel
