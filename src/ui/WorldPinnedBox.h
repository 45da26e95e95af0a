#pragma once

#include "korvel/math/Math.h"

namespace korvel {
class Camera;
class Canvas;
class RectTransform;
}  // namespace korvel

namespace dashvale {

/// How a screen-space box stands in for a label hanging in the world: where the world point shows on the
/// canvas, and how big the box must be drawn to look `worldHeight` world units tall there.
struct WorldPinnedBox {
    float worldHeight = 2.6f;  ///< world units the box spans
    float boxHeight = 150.0f;  ///< canvas units of the box at scale 1
    float minScale = 0.5f;     ///< a far label stays legible
    float maxScale = 1.0f;     ///< and a close one does not cover the track

    /// Moves and scales `box` over `world`; hides it when the point is behind the camera (where the projection
    /// would mirror it onto the screen). Returns whether the box shows.
    bool Place(const korvel::Canvas& canvas, const korvel::Camera& camera, korvel::RectTransform& box,
               const korvel::Vector3& world) const;
};

}  // namespace dashvale
