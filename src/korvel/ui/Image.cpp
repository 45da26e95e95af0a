/*
 * Builds the quads or the fan that show a sprite, or a flat colour, inside a rectangle. Populate
 * first settles the area, fitted to the sprite's proportions if asked, then takes one path: a
 * single quad, nine quads with borders, or a partial fill. Filled handles straight fills itself
 * and leaves the round one to Radial. With a sprite, both take positions and texture coordinates
 * from the same fractions, so a partial fill cuts the picture off.
 */
#include "korvel/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiPainter.h"

namespace korvel {

void Image::Populate(UiPainter& painter, const RectTransform& rect) {
    UiRect area = rect.rect();
    if (preserveAspect && sprite && sprite->pixels.height > 0.0f) {
        const float aspect = sprite->pixels.width / sprite->pixels.height;
        // Fits the sprite inside and centres it: proportions of 2 in a 100 by 100 area give width
        // 100, height 50 and a gap of 25 above and below.
        const float width = std::min(area.width, area.height * aspect);
        const float height = width / aspect;
        area = UiRect{area.x + (area.width - width) * 0.5f, area.y + (area.height - height) * 0.5f, width, height};
    }
    // Slicing reads the sprite's borders, so a sliced image without a sprite falls through to the
    // plain quad; Filled works without one.
    if (type == Type::Sliced && sprite) {
        Sliced(painter, area);
    } else if (type == Type::Filled) {
        Filled(painter, area);
    } else {
        const Texture2D* texture = sprite ? sprite->texture.get() : nullptr;
        const Vector2 uvLow = sprite ? sprite->UvAt(sprite->pixels.x, sprite->pixels.y) : Vector2(0.0f);
        const Vector2 uvHigh = sprite ? sprite->UvAt(sprite->pixels.x + sprite->pixels.width, sprite->pixels.y + sprite->pixels.height)
                                      : Vector2(1.0f);
        painter.Quad(texture, area.min(), area.max(), uvLow, uvHigh, drawColor());
    }
}

void Image::Sliced(UiPainter& painter, const UiRect& area) {
    const Sprite& s = *sprite;
    // Shrink the borders together when the rectangle is smaller than both of them.
    float scaleX = borderScale, scaleY = borderScale;
    const float borderWidth = (s.border.x + s.border.z) * borderScale;
    const float borderHeight = (s.border.y + s.border.w) * borderScale;
    if (borderWidth > area.width && borderWidth > 0.0f) scaleX = area.width / (s.border.x + s.border.z);
    if (borderHeight > area.height && borderHeight > 0.0f) scaleY = area.height / (s.border.y + s.border.w);
    // One factor for both axes keeps the corners in proportion. With side borders of 20 each, a
    // borderScale of 1 and a width of 30, scaleX is 0.75; if that is the smaller factor, both
    // borders become 15 wide and the middle column has no width.
    const float k = std::min(scaleX, scaleY);
    const float xs[4] = {area.x, area.x + s.border.x * k, area.x + area.width - s.border.z * k, area.x + area.width};
    const float ys[4] = {area.y, area.y + s.border.y * k, area.y + area.height - s.border.w * k, area.y + area.height};
    // The borders stay unscaled here, in atlas pixels: scaling changes their size on screen, not
    // the part of the sprite they show.
    const float us[4] = {s.pixels.x, s.pixels.x + s.border.x, s.pixels.x + s.pixels.width - s.border.z,
                         s.pixels.x + s.pixels.width};
    const float vs[4] = {s.pixels.y, s.pixels.y + s.border.y, s.pixels.y + s.pixels.height - s.border.w,
                         s.pixels.y + s.pixels.height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            painter.Quad(s.texture.get(), Vector2(xs[column], ys[row]), Vector2(xs[column + 1], ys[row + 1]),
                         s.UvAt(us[column], vs[row]), s.UvAt(us[column + 1], vs[row + 1]), drawColor());
        }
    }
}

void Image::Filled(UiPainter& painter, const UiRect& area) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        Radial(painter, area);
        return;
    }
    const Texture2D* texture = sprite ? sprite->texture.get() : nullptr;
    const UiRect px = sprite ? sprite->pixels : UiRect{0.0f, 0.0f, 1.0f, 1.0f};
    const float size = sprite ? 1.0f : 0.0f;
    auto uv = [&](float fx, float fy) {
        return sprite ? sprite->UvAt(px.x + px.width * fx, px.y + px.height * fy) : Vector2(fx * size, fy * size);
    };
    // The shown part as fractions of the area: an amount of 0.3 spans 0 to 0.3, or 0.7 to 1 from
    // the end.
    float x0 = 0.0f, x1 = 1.0f, y0 = 0.0f, y1 = 1.0f;
    if (fillMethod == FillMethod::Horizontal) {
        (fillFromEnd ? x0 : x1) = fillFromEnd ? 1.0f - amount : amount;
    } else {
        (fillFromEnd ? y0 : y1) = fillFromEnd ? 1.0f - amount : amount;
    }
    painter.Quad(texture, Vector2(area.x + area.width * x0, area.y + area.height * y0),
                 Vector2(area.x + area.width * x1, area.y + area.height * y1), uv(x0, y0), uv(x1, y1), drawColor());
}

void Image::Radial(UiPainter& painter, const UiRect& area) {
    // A fan from the centre, starting at the top and sweeping clockwise; points walk the rectangle's edge so
    // the sprite is cut, not squeezed.
    constexpr int kSteps = 48;
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    const Texture2D* texture = sprite ? sprite->texture.get() : nullptr;
    Vector2 points[kSteps + 2];
    Vector2 uvs[kSteps + 2];
    auto at = [&](float fx, float fy, int i) {
        points[i] = Vector2(area.x + area.width * fx, area.y + area.height * fy);
        uvs[i] = sprite ? sprite->UvAt(sprite->pixels.x + sprite->pixels.width * fx, sprite->pixels.y + sprite->pixels.height * fy)
                        : Vector2(fx, fy);
    };
    at(0.5f, 0.5f, 0);
    // Half a fill takes 24 steps, thus 25 edge points and, with the centre, 26 for the fan. At
    // least one step keeps the division by steps defined.
    const int steps = std::max(1, static_cast<int>(std::ceil(amount * kSteps)));
    for (int i = 0; i <= steps; ++i) {
        const float turn = amount * static_cast<float>(i) / static_cast<float>(steps);
        const float angle = (fillFromEnd ? -1.0f : 1.0f) * turn * 2.0f * math::Pi;
        // Sine for x and cosine for y put angle 0 at the top and turn clockwise as it grows.
        const Vector2 direction(std::sin(angle), std::cos(angle));
        // Out from the centre to the unit square's edge.
        const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
        // At 45 degrees both parts of the direction are about 0.707, so reach is about 0.707 too
        // and the point lands on the corner (1, 1).
        at(0.5f + direction.x * reach, 0.5f + direction.y * reach, i + 1);
    }
    painter.Fan(texture, points, uvs, steps + 2, drawColor());
}

}  // namespace korvel
