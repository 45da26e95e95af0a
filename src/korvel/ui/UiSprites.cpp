/*
 * Paints panels, simple shapes, the glow and the icons into one square sheet when Builtin is first
 * called, then finds sprites by name. The constructor makes all its Put calls, those inside
 * PaintIcons included, before sheet_.Apply; after that the sheet is only read.
 */
#include "korvel/ui/UiSprites.h"

#include <algorithm>

#include "korvel/core/Log.h"
#include "korvel/ui/SpritePainter.h"

namespace korvel {

namespace {
constexpr int kAtlasSize = 1024;
}  // namespace

const UiSprites& UiSprites::Builtin() {
    // C++ constructs this static once, even when several threads arrive together.
    static const UiSprites sprites;
    return sprites;
}

UiSprites::UiSprites() : sheet_("UI-Sprites", kAtlasSize) {
    Put("panel", 128, SpritePainter::Panel(128, 40.0f, false, 0.0f), 48.0f);
    Put("panel_outlined", 128, SpritePainter::Panel(128, 40.0f, false, 5.0f), 48.0f);
    Put("button", 128, SpritePainter::Panel(128, 44.0f, true, 4.0f), 52.0f);
    Put("pill", 64, SpritePainter::Panel(64, 31.0f, false, 0.0f), 31.0f);
    Put("circle", 128, SpritePainter::Paint(128, {{SpritePainter::Circle(Vector2(0.0f), 1.1f)}}, false), 0.0f);
    std::vector<Color32> glow(64 * 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // 31.5 is the middle between pixels 31 and 32, so the glow is symmetric. Squaring the
            // falloff softens it: halfway out the alpha is 0.25, not 0.5.
            const float d = math::Magnitude(Vector2(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f)) / 32.0f;
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            glow[static_cast<std::size_t>(y * 64 + x)] = Color32::From(Color(1.0f, 1.0f, 1.0f, a * a));
        }
    }
    Put("glow", 64, glow, 0.0f);
    PaintIcons();
    sheet_.Apply();
}

void UiSprites::Put(const std::string& name, int size, const std::vector<Color32>& pixels, float border) {
    sheet_.Add(name, size, pixels, border);
}

SpritePtr UiSprites::Get(std::string_view name) const {
    SpritePtr sprite = sheet_.Find(name);
    if (!sprite) Log::Warning("No built-in UI sprite named '", name, "'");
    return sprite;
}

std::vector<std::string> UiSprites::names() const { return sheet_.names(); }

}  // namespace korvel
