/*
 * Writes quads, fans and 3D insets into one overlay list in the order of the calls. Quad and Fan
 * go the same way: Use picks or opens a batch, Vertex appends corners in pixels, and the indices
 * come last. Use reads a new batch's first index from the current size of the index list, so it
 * has to run before the indices are appended. The clip and the alpha are state that affects later
 * calls, not geometry already written.
 */
#include "korvel/ui/UiPainter.h"

#include <cmath>

#include "korvel/render/RenderOverlay.h"

namespace korvel {

void UiPainter::SetClip(bool clip, const UiRect& canvasRect) {
    clip_ = clip;
    clipPixels_ = UiRect{canvasRect.x * scale_, canvasRect.y * scale_, canvasRect.width * scale_,
                         canvasRect.height * scale_};
}

void UiPainter::Use(const Texture2D* texture, int indexCount) {
    auto& batches = list_.batches;
    const auto clipX = static_cast<int>(std::floor(clipPixels_.x));
    const auto clipY = static_cast<int>(std::floor(clipPixels_.y));
    const auto clipW = static_cast<int>(std::ceil(clipPixels_.width));
    const auto clipH = static_cast<int>(std::ceil(clipPixels_.height));
    // Two quads in a row with one texture and clip share a batch of 12 indices. An inset's batch
    // has a model index of 0 or more and is not extended, so geometry after it opens a new batch
    // and keeps its place in the order.
    const bool same = !batches.empty() && batches.back().model < 0 && batches.back().texture == texture && batches.back().clip == clip_ &&
                      (!clip_ || (batches.back().clipX == clipX && batches.back().clipY == clipY &&
                                  batches.back().clipWidth == clipW && batches.back().clipHeight == clipH));
    if (!same) {
        OverlayBatch batch;
        batch.texture = texture;
        batch.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
        batch.clip = clip_;
        batch.clipX = clipX;
        batch.clipY = clipY;
        batch.clipWidth = clipW;
        batch.clipHeight = clipH;
        batches.push_back(batch);
    }
    // Counted before the indices exist: the caller must append exactly this many.
    batches.back().indexCount += static_cast<std::uint32_t>(indexCount);
}

void UiPainter::Model(const UiRect& area, OverlayModel model) {
    model.x = static_cast<int>(std::lround(area.x * scale_));
    model.y = static_cast<int>(std::lround(area.y * scale_));
    model.width = static_cast<int>(std::lround(area.width * scale_));
    model.height = static_cast<int>(std::lround(area.height * scale_));
    if (clip_) {
        // The inset keeps its whole projection; only the part inside the clip is drawn.
        const UiRect box{static_cast<float>(model.x), static_cast<float>(model.y), static_cast<float>(model.width),
                         static_cast<float>(model.height)};
        const UiRect shown = box.Intersect(clipPixels_);
        // Both edges are rounded, not the width: 10.4 with width 5.3 runs from 10 to 16, so 6
        // pixels. An inset wholly outside the clip ends with equal edges and adds no batch.
        const int x0 = static_cast<int>(std::lround(shown.x)), y0 = static_cast<int>(std::lround(shown.y));
        const int x1 = static_cast<int>(std::lround(shown.x + shown.width));
        const int y1 = static_cast<int>(std::lround(shown.y + shown.height));
        if (x1 <= x0 || y1 <= y0) return;
        model.clip = true;
        model.clipX = x0;
        model.clipY = y0;
        model.clipWidth = x1 - x0;
        model.clipHeight = y1 - y0;
    }
    OverlayBatch batch;
    // Read before the push below, so it is the new entry's index.
    batch.model = static_cast<int>(list_.models.size());
    batch.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
    list_.models.push_back(model);
    list_.batches.push_back(batch);
}

std::uint32_t UiPainter::Vertex(const Vector2& canvas, const Vector2& uv, Color32 color) {
    list_.vertices.push_back(OverlayVertex{canvas * scale_, uv, color});
    return static_cast<std::uint32_t>(list_.vertices.size() - 1);
}

void UiPainter::Quad(const Texture2D* texture, const Vector2& low, const Vector2& high, const Vector2& uvLow,
                     const Vector2& uvHigh, const Color& color) {
    if (high.x <= low.x || high.y <= low.y) return;
    const Color32 c = Color32::From(Color(color.r, color.g, color.b, color.a * alpha));
    // Tested before Use, so an invisible quad opens no batch.
    if (c.a == 0) return;
    Use(texture, 6);
    const std::uint32_t a = Vertex(low, uvLow, c);
    const std::uint32_t b = Vertex(Vector2(high.x, low.y), Vector2(uvHigh.x, uvLow.y), c);
    const std::uint32_t d = Vertex(high, uvHigh, c);
    const std::uint32_t e = Vertex(Vector2(low.x, high.y), Vector2(uvLow.x, uvHigh.y), c);
    // Two triangles that share the diagonal from low to high.
    list_.indices.insert(list_.indices.end(), {a, b, d, a, d, e});
}

void UiPainter::Fan(const Texture2D* texture, const Vector2* points, const Vector2* uvs, int count, const Color& color) {
    if (count < 3) return;
    const Color32 c = Color32::From(Color(color.r, color.g, color.b, color.a * alpha));
    if (c.a == 0) return;
    Use(texture, (count - 2) * 3);
    const std::uint32_t first = Vertex(points[0], uvs[0], c);
    for (int i = 1; i < count; ++i) Vertex(points[i], uvs[i], c);
    // Relies on the vertices being consecutive: 5 points give 3 triangles and 9 indices, as
    // counted for Use.
    for (int i = 1; i + 1 < count; ++i) {
        list_.indices.insert(list_.indices.end(), {first, first + static_cast<std::uint32_t>(i),
                                                   first + static_cast<std::uint32_t>(i + 1)});
    }
}

}  // namespace korvel
