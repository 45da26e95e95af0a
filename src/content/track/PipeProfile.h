#pragma once

#include <vector>

#include "korvel/math/Math.h"

namespace dashvale::track {

/// The pipe's cross-section: a flat floor of half-width 6.8, wall arcs of radius 16 up to the top at 32 and a
/// flat ceiling. Positions across it are arc coordinates from the floor centre (negative left), as the pawn
/// physics measures them: 6.8 at the wall foot, 57.065483 at the top, 63.865483 at the ceiling centre.
class PipeProfile {
public:
    static constexpr float FLOOR_HALF_WIDTH = 6.8f;
    static constexpr float WALL_RADIUS = 16.0f;
    static constexpr float TOP_HEIGHT = 32.0f;
    static constexpr float TOP = FLOOR_HALF_WIDTH + WALL_RADIUS * korvel::math::Pi;  ///< arc coordinate of the top
    static constexpr float QUARTER = WALL_RADIUS * korvel::math::Pi / 4.0f;  ///< arc of one wall lane

    /// The profile point (x lateral, y height) at an arc coordinate; past the top it runs along the ceiling.
    static korvel::Vector2 PointAt(float across);
    /// The inward surface normal there.
    static korvel::Vector2 NormalAt(float across);
    /// A lane's outline, traced so that a sweep faces into the pipe: five floor lanes (0 left to 4 right, 2 the
    /// flat floor) and five roof lanes (2 the ceiling).
    static std::vector<korvel::Vector2> Lane(bool roof, int lane);
    /// The arc coordinate range of a lane; the ceiling lane is given from its right end to its left end.
    static void LaneRange(bool roof, int lane, float& from, float& to);
};

}  // namespace dashvale::track
