/*
 * Keeps the list of points that make up the ribbon. Each frame the points age, expired ones leave
 * the front, and the head moves to the object, leaving a kept point behind after enough distance.
 * While emitting, an advance ends with at least two points: the last kept one and the head.
 */
#include "korvel/render/TrailRenderer.h"

#include <algorithm>

#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"

namespace korvel {

TrailRenderer::TrailRenderer() = default;

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Clear();
}

void TrailRenderer::LateUpdate() { Advance(Time::deltaTime); }

void TrailRenderer::Advance(float seconds) {
    for (Point& p : points_) p.age += seconds;
    const float lifetime = std::max(time, 0.0f);
    // Done before the search below, so a long frame cannot expire the head while `time` is above
    // zero.
    if (emitting && !points_.empty()) points_.back().age = 0.0f;  // the head is always "now"
    const auto firstAlive = std::find_if(points_.begin(), points_.end(), [lifetime](const Point& p) {
        return p.age < lifetime;
    });
    // Ages fall towards the back, so the expired points form one run at the front.
    points_.erase(points_.begin(), firstAlive);
    if (!emitting) return;

    const Vector3 head = transform()->position();
    if (points_.empty()) {
        // The first point stays where the object was; the head follows the object from here on.
        points_.push_back(Point{head, 0.0f});
        points_.push_back(Point{head, 0.0f});
        return;
    }
    // When only the head has survived, it becomes the kept point; the `size() - 2` below needs two
    // points.
    if (points_.size() == 1) points_.push_back(Point{head, 0.0f});
    points_.back().position = head;
    const Vector3 lastKept = points_[points_.size() - 2].position;
    if (math::SqrMagnitude(head - lastKept) >= minVertexDistance * minVertexDistance) {
        points_.push_back(Point{head, 0.0f});  // the old head stays behind as a kept point
    }
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return Bounds{transform()->position(), Vector3(0.0f)};
    Bounds total{points_.front().position, Vector3(0.0f)};
    for (const Point& p : points_) total.Encapsulate(p.position);
    // Points lie on the ribbon's middle line, so half the width is added on each side.
    total.extents += Vector3(widthMultiplier * 0.5f);
    return total;
}

}  // namespace korvel
