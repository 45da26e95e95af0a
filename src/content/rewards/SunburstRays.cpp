/*
 * Draws a slowly turning wheel of translucent wedges around the centre of a rectangle. Update
 * advances one shared angle on unscaled time, and Populate works out the wedges from it anew,
 * building each from flat-coloured bands whose alpha steps down towards the rim.
 */
#include "content/rewards/SunburstRays.h"

#include <algorithm>
#include <cmath>

#include "korvel/core/Time.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiPainter.h"

namespace dashvale::content {

using korvel::Vector2;

// Wrapping at a full turn keeps the angle small, so float precision does not wear away over a long
// run.
void SunburstRays::Update() { angle_ = std::fmod(angle_ + degreesPerSecond * korvel::Time::unscaledDeltaTime, 360.0f); }

void SunburstRays::Populate(korvel::UiPainter& painter, const korvel::RectTransform& rect) {
    const korvel::UiRect& area = rect.rect();
    const Vector2 centre = area.center();
    const float radius = 0.5f * std::min(area.width, area.height);
    if (rays <= 0 || radius <= 0.0f) return;
    // With 12 rays the step is 30 degrees; a ray fills 15 of them and leaves an equal gap.
    const float step = 360.0f / static_cast<float>(rays);
    // Each ray in a few bands, fading outwards, since a fan carries one colour.
    constexpr int BANDS = 4;
    for (int i = 0; i < rays; ++i) {
        const float from = (angle_ + step * static_cast<float>(i)) * korvel::math::Deg2Rad;
        const float to = from + 0.5f * step * korvel::math::Deg2Rad;
        const Vector2 a(std::sin(from), std::cos(from)), b(std::sin(to), std::cos(to));
        for (int band = 0; band < BANDS; ++band) {
            const float inner = radius * static_cast<float>(band) / BANDS;
            const float outer = radius * static_cast<float>(band + 1) / BANDS;
            korvel::Color shade = drawColor();
            // Sampled at mid-band: with innerAlpha 1 the bands get 0.875, 0.625, 0.375 and 0.125
            // of the colour's alpha.
            shade.a *= innerAlpha * (1.0f - (static_cast<float>(band) + 0.5f) / BANDS);
            const Vector2 corners[4] = {centre + a * inner, centre + a * outer, centre + b * outer, centre + b * inner};
            const Vector2 uvs[4] = {Vector2(0.0f), Vector2(0.0f), Vector2(0.0f), Vector2(0.0f)};
            painter.Fan(nullptr, corners, uvs, 4, shade);
        }
    }
}

}  // namespace dashvale::content
