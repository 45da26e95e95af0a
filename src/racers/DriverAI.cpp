#include "racers/DriverAI.h"

#include <cmath>

#include "korvel/core/Transform.h"
#include "save/Var.h"
#include "track/Surface.h"
#include "vehicles/Pawn.h"

namespace dashvale {

bool DriverAI::FarBehindPlayer(float playerLead) { return playerLead > CHEAP_MODE_DISTANCE; }

bool DriverAI::WithinAttention(float playerLead) { return -playerLead < Var::OPPONENT_ATTENTION_DISTANCE; }

float DriverAI::CentringDirection(float positionX, float randomDirection) {
    if (std::fabs(positionX) > CENTRING_LIMIT) return korvel::math::Sign(-positionX) * CENTRING_ANGLE;
    return randomDirection;
}

std::optional<float> DriverAI::AvoidanceDirection(const korvel::Vector3& position, const korvel::Vector3& right,
                                                  const std::vector<korvel::Ref<Obstacle>>& obstacles) {
    std::optional<float> heading;
    for (const korvel::Ref<Obstacle>& ref : obstacles) {
        const Obstacle* obstacle = ref.Get();
        if (!obstacle) continue;
        const korvel::Transform* frame = obstacle->transform();
        const korvel::Vector3 centre = frame->TransformPoint(obstacle->avoidanceCenter);
        if (korvel::math::Distance(position, centre) > obstacle->avoidanceRadius) continue;
        // Aim past the side the obstacle prefers to be passed on: the goal sits against that direction.
        const korvel::Vector3 preferred = frame->TransformDirection(obstacle->preferredAvoidanceDirection);
        const korvel::Vector3 goal = korvel::math::Normalized(centre - preferred - position);
        const float across = korvel::math::Dot(right, goal);
        // Dead ahead turns hardest; an obstacle already off to one side needs only a little.
        const float turn = 1.0f - std::fabs(across);
        heading = korvel::math::Sign(-across) * turn * Pawn::MAX_TURN_ANGLE;
    }
    return heading;
}

}  // namespace dashvale
