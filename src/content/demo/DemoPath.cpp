/*
 * Defines the demo track as formulas over distance, with no stored state. The same centre line
 * gives the frames for sweeping meshes and the surface points for riding, so geometry and movement
 * agree.
 */
#include "content/demo/DemoPath.h"

#include <cmath>

namespace dashvale::demo {

using korvel::Quaternion;
using korvel::Vector3;

Vector3 DemoPath::PointAt(float distance) {
    return Vector3(18.0f * std::sin(distance / 90.0f), -0.1f * distance, distance);
}

Quaternion DemoPath::RotationAt(float distance) {
    const Vector3 ahead = PointAt(distance + 1.0f) - PointAt(distance - 1.0f);
    return korvel::math::LookRotation(ahead, Vector3(0.0f, 1.0f, 0.0f));
}

std::vector<korvel::MeshKit::Frame> DemoPath::Frames(float from, float to, float step) {
    std::vector<korvel::MeshKit::Frame> frames;
    // The small tolerance keeps the last frame when rounding carries d just past `to`; step must
    // be positive or the loop would not end.
    for (float d = from; d <= to + 1e-3f; d += step) frames.push_back({PointAt(d), RotationAt(d)});
    return frames;
}

Vector3 DemoPath::OnPipe(float distance, float across, float lift, Vector3* up) {
    const float side = across < 0.0f ? -1.0f : 1.0f;
    const float beyond = std::fabs(across) - kFloorHalfWidth;
    Vector3 local;
    Vector3 normal(0.0f, 1.0f, 0.0f);
    if (beyond <= 0.0f) {
        local = Vector3(across, 0.0f, 0.0f);
    } else {
        // Up the wall: the arc about the wall's centre, an angle of beyond / radius from its bottom.
        const float angle = beyond / kWallRadius;
        // For across 15, beyond is 8.2 and the angle 0.5125, giving x about 14.65 and y about
        // 2.06.
        local = Vector3(side * (kFloorHalfWidth + kWallRadius * std::sin(angle)), kWallRadius - kWallRadius * std::cos(angle),
                        0.0f);
        normal = Vector3(-side * std::sin(angle), std::cos(angle), 0.0f);
    }
    const Quaternion rotation = RotationAt(distance);
    if (up) *up = rotation * normal;
    return PointAt(distance) + rotation * (local + normal * lift);
}

}  // namespace dashvale::demo
