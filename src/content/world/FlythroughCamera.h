#pragma once

#include "korvel/core/Component.h"

namespace dashvale::world {

/// Glides along the track's centre line from the start to the finish at racing speed, looking ahead down
/// the track, and culls the pieces around it as the race does around the player. Quits the run a moment
/// after the finish.
class FlythroughCamera final : public korvel::Component {
public:
    float speed = 100.0f;       ///< units/s, the pawns' base top speed
    float height = 12.0f;       ///< units above the centre line: a racer's eye riding up the walls
    float lookAhead = 28.0f;    ///< units along the track to the point looked at
    float distance = 1.0f;      ///< units along the track; the track's own measure starts at 0
    float holdAtFinish = 1.5f;  ///< s

    void LateUpdate() override;

private:
    float held_ = 0.0f;
    bool announced_ = false;
};

}  // namespace dashvale::world
