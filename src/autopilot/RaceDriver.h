#pragma once

#include <cstdint>
#include <random>

#include "autopilot/GrabChaser.h"
#include "autopilot/PickupSeeker.h"
#include "autopilot/TrackSurvey.h"
#include "korvel/math/Math.h"

namespace korvel {
class ScriptedInput;
}

namespace dashvale {
class Player;
class Track;
}  // namespace dashvale

namespace dashvale::autopilot {

class RoutePlan;

/// Races the player's pawn with one finger, as a person would: keeps it on the screen (the throttle), drags
/// it sideways to steer away from holes and obstacles and towards pickups and speed lanes, and keeps holding
/// through jumps so the vehicle flips and lands with a boost. It only ever reads the race; every effect it
/// has goes through the pointer.
class RaceDriver {
public:
    /// `seed` drives the driver's own lapses of attention; the game's shared random numbers are not touched.
    RaceDriver(korvel::ScriptedInput& script, std::uint32_t seed) : script_(script), random_(seed) {}

    /// One frame of driving; `now` is the scripted input's clock.
    void Drive(const Player& player, const Track* track, int screenWidth, int screenHeight, double now);
    /// A race starts: what was learnt of the last track is forgotten.
    void NewRace();
    /// Lifts the finger if it is down.
    void Lift(double now);
    /// Where a race starts: the finger that pressed the start button goes down here again.
    void SetAnchor(const korvel::Vector2& pixels) { anchor_ = pixels; }
    bool fingerDown() const { return fingerDown_; }
    float lastTarget() const { return target_; }

    /// The steering angle, in degrees, that carries the pawn from `place` to `target` in `secondsToTarget`.
    static float SteeringFor(float place, float lateralSpeed, float target, float secondsToTarget);

private:
    bool Distracted(double now);
    float Chance();  ///< uniform in 0..1 from the driver's own generator
    void AvoidWhereStuck(const Player& player, double now, RoutePlan& plan);
    void MoveFinger(const Player& player, float wantedDirection, int screenWidth, double now);

    korvel::ScriptedInput& script_;
    korvel::Vector2 anchor_{270.0f, 300.0f};
    korvel::Vector2 finger_{0.0f};
    bool fingerDown_ = false;
    float target_ = 0.0f;
    std::minstd_rand random_;
    TrackSurvey survey_;
    GrabChaser chaser_;
    PickupSeeker pickups_;
    bool sawDeath_ = false;
    double distractedUntil_ = -1.0;
    double lastStepSteered_ = -1.0;  ///< the physics step the finger was last placed for
    int stepsSincePlan_ = 1 << 20;   ///< physics steps since the last look ahead
    float progressZ_ = -1.0e9f;  ///< where the pawn was when it last made headway, and when
    double progressTime_ = 0.0;
    float stuckPlace_ = 0.0f;
    double stuckUntil_ = -1.0;
};

}  // namespace dashvale::autopilot
