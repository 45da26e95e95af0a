#pragma once

#include <string>

namespace dashvale {
class Opponent;
class Player;
}  // namespace dashvale

namespace dashvale::autopilot {

class RoutePlan;

/// The driver's eye for a racer to grab: an opponent beside the player or just ahead that the player is
/// catching up with becomes a reward on the route plan where the two would meet. It weighs a little more
/// than a few coins and far less than a hole or an obstacle, so the player only swerves into an opponent
/// where the way there is clear. It also tells the debug log about every grab and throw.
class GrabChaser {
public:
    static constexpr float GRAB_VALUE = 6.0f;     ///< on the plan's cost scale (a coin is 1.5, a wall 60)
    static constexpr float BESIDE = 3.0f;         ///< track units behind or ahead that count as alongside
    static constexpr float MAX_AHEAD = 80.0f;     ///< track units: further ahead is not worth the chase
    static constexpr float MIN_CLOSING = 2.0f;    ///< units/s the player must gain on one ahead
    static constexpr float MAX_CHASE_TIME = 2.5f; ///< s: an opponent caught later than this is let go

    /// Adds the reward of the best opponent to grab, if there is one.
    void Mark(const Player& player, RoutePlan& plan) const;
    /// Logs a grab when one starts and the throw when it is over.
    void Watch(const Player& player);
    void Forget();

    /// Where across the pipe an opponent is, on the plan's scale; exposed for tests.
    static float PlaceOf(const Opponent& opponent);

private:
    bool wasGrabbing_ = false;
    std::string victimName_;
    int grabs_ = 0;  ///< this race
};

}  // namespace dashvale::autopilot
