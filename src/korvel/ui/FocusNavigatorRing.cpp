// The focus ring: a frame drawn round the focused button over every canvas, breathing gently so the eye
// finds it on a busy screen.
#include <algorithm>
#include <cmath>

#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/FocusNavigator.h"

namespace korvel {
namespace {

/// A frame of `thickness` pixels lying just outside `box`.
void AddFrame(OverlayList& list, const UiRect& box, float thickness, const Color& color) {
    const Color32 c = Color32::From(color);
    const float x0 = box.x - thickness, y0 = box.y - thickness;
    const float x1 = box.x + box.width + thickness, y1 = box.y + box.height + thickness;
    const UiRect sides[] = {{x0, y0, x1 - x0, thickness},
                            {x0, y1 - thickness, x1 - x0, thickness},
                            {x0, y0 + thickness, thickness, y1 - y0 - 2.0f * thickness},
                            {x1 - thickness, y0 + thickness, thickness, y1 - y0 - 2.0f * thickness}};
    const OverlayBatch* last = list.batches.empty() ? nullptr : &list.batches.back();
    if (!last || last->texture || last->clip || last->model >= 0) {
        OverlayBatch batch;
        batch.firstIndex = static_cast<std::uint32_t>(list.indices.size());
        list.batches.push_back(batch);
    }
    for (const UiRect& side : sides) {
        const auto first = static_cast<std::uint32_t>(list.vertices.size());
        list.vertices.push_back({side.min(), Vector2(0.0f), c});
        list.vertices.push_back({Vector2(side.x + side.width, side.y), Vector2(0.0f), c});
        list.vertices.push_back({side.max(), Vector2(0.0f), c});
        list.vertices.push_back({Vector2(side.x, side.y + side.height), Vector2(0.0f), c});
        list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        list.batches.back().indexCount += 6;
    }
}

}  // namespace

void FocusNavigator::RegisterOverlay() {
    // Looked up each frame, as a canvas does: the render system may come after this, or go first.
    RenderSystem* system = RenderSystem::Of(engine_);
    if (system == overlayHost_) return;
    if (system) system->AddOverlay(this);
    overlayHost_ = system;
}

void FocusNavigator::BuildOverlay(OverlayList& list, int, int) {
    if (!focusShown()) return;
    const Button& button = *focused();
    const UiRect box = ScreenRect(button);
    // As thick as the screens' own lines, so it keeps to the buttons' proportions at any window size.
    const Canvas* canvas = button.GetComponentInParent<Canvas>();
    const float thickness = std::max(3.0f, RING_UNITS * (canvas ? canvas->scale() : 1.0f));
    const float rim = std::max(2.0f, thickness * 0.5f);
    const float breath = 0.85f + 0.15f * std::sin(Time::unscaledTime * 6.0f);
    // A dark rim outside a bright one: it reads on light cards and on the sky alike.
    AddFrame(list, UiRect{box.x - thickness, box.y - thickness, box.width + 2.0f * thickness,
                          box.height + 2.0f * thickness},
             rim, ringShadow);
    AddFrame(list, box, thickness, ringColor.WithAlpha(ringColor.a * breath));
}

}  // namespace korvel
