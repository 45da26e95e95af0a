#pragma once

#include "korvel/math/Math.h"
#include "korvel/render/Color.h"
#include "korvel/ui/UiRect.h"

namespace korvel {

class Texture2D;
struct OverlayList;
struct OverlayModel;

/// Appends UI geometry to the overlay list: converts canvas units to pixels, applies the subtree's alpha and
/// clip, and merges consecutive runs of one texture and clip into one batch.
class UiPainter {
public:
    UiPainter(OverlayList& list, float scale) : list_(list), scale_(scale) {}

    float pixelsPerUnit() const { return scale_; }

    float alpha = 1.0f;  ///< the subtree's group alpha, multiplied into every colour
    float textScale = 1.0f;  ///< how much larger than authored text may grow (the reader's setting)

    void SetClip(bool clip, const UiRect& canvasRect);
    /// A quad from canvas `low` to `high` with texture coordinates `uvLow` to `uvHigh`.
    void Quad(const Texture2D* texture, const Vector2& low, const Vector2& high, const Vector2& uvLow,
              const Vector2& uvHigh, const Color& color);
    /// A 3D inset over the canvas rectangle `area` (its pixel box is filled in here).
    void Model(const UiRect& area, OverlayModel model);
    /// A triangle fan around `points[0]` (radial fills).
    void Fan(const Texture2D* texture, const Vector2* points, const Vector2* uvs, int count, const Color& color);

private:
    void Use(const Texture2D* texture, int indexCount);
    std::uint32_t Vertex(const Vector2& canvas, const Vector2& uv, Color32 color);

    OverlayList& list_;
    float scale_;
    bool clip_ = false;
    UiRect clipPixels_;
};

}  // namespace korvel
