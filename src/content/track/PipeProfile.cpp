/*
 * Turns arc coordinates across the pipe into points and inward normals, and cuts the cross-section
 * into ten lane outlines. LaneRange gives the coordinates a lane spans and Lane samples PointAt
 * between them, except for the ceiling, which is written out directly. Neighbouring lanes take
 * their borders from the same constants, so their outlines meet.
 */
#include "content/track/PipeProfile.h"

#include <cmath>

namespace dashvale::track {

using korvel::Vector2;

Vector2 PipeProfile::PointAt(float across) {
    const float side = korvel::math::Sign(across);
    const float s = std::fabs(across);
    if (s <= FLOOR_HALF_WIDTH) return {across, 0.0f};
    if (s <= TOP) {
        // The angle is 0 at the wall foot and pi at the top. Half way up, at 31.93, it is pi / 2,
        // which gives a point 22.8 to the side and 16 high.
        const float angle = (s - FLOOR_HALF_WIDTH) / WALL_RADIUS;
        return {side * (FLOOR_HALF_WIDTH + WALL_RADIUS * std::sin(angle)), WALL_RADIUS - WALL_RADIUS * std::cos(angle)};
    }
    return {side * std::max(FLOOR_HALF_WIDTH - (s - TOP), 0.0f), TOP_HEIGHT};
}

Vector2 PipeProfile::NormalAt(float across) {
    const float side = korvel::math::Sign(across);
    const float s = std::fabs(across);
    if (s <= FLOOR_HALF_WIDTH) return {0.0f, 1.0f};
    if (s <= TOP) {
        const float angle = (s - FLOOR_HALF_WIDTH) / WALL_RADIUS;
        return {-side * std::sin(angle), std::cos(angle)};
    }
    return {0.0f, -1.0f};
}

void PipeProfile::LaneRange(bool roof, int lane, float& from, float& to) {
    const float wallFoot = FLOOR_HALF_WIDTH;
    const float mid = FLOOR_HALF_WIDTH + 2.0f * QUARTER;  // half way up the wall
    // Distances from the centre of lanes 2, 3 and 4; the left lanes mirror them.
    const float floorEdges[] = {0.0f, wallFoot, wallFoot + QUARTER, mid};
    const float roofEdges[] = {TOP + FLOOR_HALF_WIDTH, TOP, TOP - QUARTER, mid};
    const float* edges = roof ? roofEdges : floorEdges;
    const int fromCentre = lane - 2;
    if (fromCentre == 0) {
        from = roof ? TOP : -wallFoot;
        to = roof ? -TOP : wallFoot;
        return;
    }
    // Floor lane 4 has k = 2 and spans 19.37 to 31.93. Lane 0 has the same k and, once negated and
    // ordered, spans -31.93 to -19.37.
    const int k = std::abs(fromCentre);
    float a = edges[k], b = edges[k + 1];
    if (fromCentre < 0) {
        a = -a;
        b = -b;
    }
    // Traced with rising arc coordinate so that every lane faces into the pipe.
    from = std::min(a, b);
    to = std::max(a, b);
}

std::vector<Vector2> PipeProfile::Lane(bool roof, int lane) {
    float from = 0.0f, to = 0.0f;
    LaneRange(roof, lane, from, to);
    std::vector<Vector2> outline;
    // The ceiling's range runs from TOP to -TOP, so sampling it through PointAt would lead down
    // one wall, across the floor and up the other.
    if (roof && lane == 2) {
        // The ceiling, right to left, continuing the loop over the top.
        for (int i = 0; i <= 4; ++i) outline.emplace_back(FLOOR_HALF_WIDTH - 2.0f * FLOOR_HALF_WIDTH * i / 4.0f, TOP_HEIGHT);
        return outline;
    }
    const int steps = lane == 2 ? 4 : 5;
    for (int i = 0; i <= steps; ++i) outline.push_back(PointAt(from + (to - from) * static_cast<float>(i) / steps));
    return outline;
}

}  // namespace dashvale::track
