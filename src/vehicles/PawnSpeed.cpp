/*
 * Works out how fast a pawn may go and changes its velocity to match. `Accelerate` adds throttle,
 * and `LimitVelocity` then clamps the result to `GetMaxSpeed` and applies damping. Two allowances
 * lift the cap above `baseMaxSpeed`: `addedDownhillMaxSpeed`, earned by going fast downhill, and
 * `addedTempMaxSpeed`, given by `BoostForward`; `LimitVelocity` wears both down. The racing and
 * boost switches set the flags these steps read.
 */
#include <cmath>

#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnEffects.h"

namespace dashvale {
namespace {

constexpr float LAUNCH_KICK = 20.0f;          ///< speed units off the start line
constexpr float TEMP_BOOST_DECAY = 2.0f;      ///< speed units per s
constexpr float OVER_SPEED_BRAKE = 90.0f;     ///< speed units per s while faster than the base top speed
constexpr float START_MOVING_COOLDOWN = 0.5f;  ///< s between two start-moving animations

const NorvanGameConfig& Config() { return GameConfigSource::Current(); }

// Holds a `Ref`, so a pawn that is gone after the delay is skipped. `StartRacing` checks
// `InGameplay` again at that point.
korvel::Routine StartRacingAfter(korvel::Ref<Pawn> pawn, float delay) {
    co_await korvel::WaitForSeconds{delay};
    if (Pawn* alive = pawn.Get()) alive->StartRacing();
}

}  // namespace

float Pawn::GetBaseMaxSpeed() const { return Config().pawnSpeedBase; }

// A fast section grants the full downhill bonus at once; elsewhere only the part already earned
// counts. With a base of 100, a bonus of 40 and 15 earned, the cap is 140 or 115.
float Pawn::GetMaxSpeed() const {
    if (movingDownhill || groundSpeedBoost) return baseMaxSpeed + Config().pawnSpeedDownhillMax + addedTempMaxSpeed;
    return baseMaxSpeed + addedDownhillMaxSpeed + addedTempMaxSpeed;
}

float Pawn::GetAbsoluteMaxSpeed() const { return baseMaxSpeed + Config().pawnSpeedDownhillMax + addedTempMaxSpeed; }

void Pawn::Accelerate(float dt, float multiplier, bool force) {
    // `force` lets a caller push a pawn that is not driving.
    if (!driving && !force) return;
    const float a = GetBaseAcceleration() * multiplier;
    const float radians = direction * korvel::math::Deg2Rad;
    const float ax = a * std::sin(radians);
    float az = a * std::cos(radians) * accelerationSpeed;
    // On the ground during the race `az` goes unused, so only the brake is felt there: a throttle
    // of 30 nets -60 units per s.
    if ((movingDownhill || groundSpeedBoost) && velocity.z > baseMaxSpeed) {
        velocity.z -= OVER_SPEED_BRAKE * dt;
        az *= 0.1f;
    }
    // The sideways share depends on the state: five times `ax` on the ground in the race, once
    // after the finish, three times in the air and none in an airborne half-pipe. At a heading of
    // 30 degrees and a throttle of 40, the ground case adds 100 sideways and 40 forward per s.
    if (grounded && !raceFinished) {
        // The forward gain is the whole throttle whatever the heading: steering never costs speed.
        velocity += korvel::Vector3(5.0f * ax, 0.0f, a) * dt;
    } else if (grounded) {
        velocity += korvel::Vector3(ax, 0.0f, az) * dt;
    } else if (physicsMode == PhysicsMode::HalfPipe) {
        velocity.z += a * dt;
    } else {
        velocity += korvel::Vector3(3.0f * ax, 0.0f, az) * dt;
    }
    accelerating = grounded;
}

void Pawn::StopAccelerating() { accelerating = false; }

// Works with the fixed time step, so it has to run once per physics step for the decay rates to
// hold.
void Pawn::LimitVelocity() {
    const float dt = korvel::Time::fixedDeltaTime;
    const NorvanGameConfig& config = Config();
    const float m = GetMaxSpeed();
    velocity.z = korvel::math::Clamp(velocity.z, -m, m);
    const bool fastSection = movingDownhill || groundSpeedBoost;
    // The second case shrinks the allowance when the pawn slows. With a base of 100, leaving a
    // slope at 125 keeps 25; dropping to 110 leaves 10, and below 100 the value turns negative
    // until the clamp further down makes it 0.
    if ((fastSection && grounded && velocity.z > baseMaxSpeed) || (addedDownhillMaxSpeed > 0.0f && velocity.z < m)) {
        addedDownhillMaxSpeed = velocity.z - baseMaxSpeed;  // the speed gained downhill is kept as top speed
    }
    if (addedDownhillMaxSpeed > 0.0f && config.downhillMaxSpeedDegradation > 0.0f) {
        addedDownhillMaxSpeed -= config.downhillMaxSpeedDegradation * dt;
    }
    if (addedTempMaxSpeed > 0.0f) addedTempMaxSpeed = std::fmax(0.0f, addedTempMaxSpeed - TEMP_BOOST_DECAY * dt);
    addedDownhillMaxSpeed = korvel::math::Clamp(addedDownhillMaxSpeed, 0.0f, config.pawnSpeedDownhillMax);
    if (raceFinished) return;
    if (cheapMode) {
        velocity.x = 0.0f;
        velocity.y = 0.0f;
    } else if (grounded) {
        // At a step of 0.02 s this removes 12% of the sideways speed while accelerating and 4%
        // while coasting.
        velocity.x -= velocity.x * (accelerating ? 6.0f : 2.0f) * dt;
        if (inLiquid) velocity.z -= 2.0f * velocity.z * dt;
    } else if (physicsMode == PhysicsMode::Normal) {
        velocity.x -= 3.0f * velocity.x * dt;
        // Only the climb is damped; falling speed is left to grow.
        if (velocity.y > 0.0f) velocity.y -= 3.0f * velocity.y * dt;
    }
}

// The allowance is capped but `velocity.z` takes the full power; the next `LimitVelocity` trims
// what exceeds the cap.
void Pawn::BoostForward(float boostPower) {
    addedTempMaxSpeed = std::fmin(addedTempMaxSpeed + boostPower, Config().pawnSpeedTempBoost);
    velocity.z += boostPower;
    if (PawnEffects* own = effects.Get()) own->FlashTrail();
}

// Acts only on a change. Switching on while already on keeps the earlier `groundSpeedBoost` and
// time stamp.
void Pawn::ToggleSpeedBoost(bool toggle, bool enableGroundSpeedBoost, Surface* surface) {
    if (speedBoost && !toggle) {
        DisableSpeedBoost();
        timeSinceSpeedBoostToggled = Clock();
    }
    if (!speedBoost && toggle) {
        EnableSpeedBoost(surface, enableGroundSpeedBoost);
        timeSinceSpeedBoostToggled = Clock();
    }
}

void Pawn::EnableSpeedBoost(Surface*, bool enableGroundSpeedBoost) {
    speedBoost = true;
    groundSpeedBoost = enableGroundSpeedBoost;
    if (PawnEffects* own = effects.Get()) own->ShowTrail();
}

void Pawn::DisableSpeedBoost() {
    speedBoost = false;
    groundSpeedBoost = false;
    if (PawnEffects* own = effects.Get()) own->FadeOutTrail();
}

void Pawn::StartRacing() {
    if (!InGameplay()) return;
    driving = true;
    StartMoving();
}

void Pawn::StartRacing(float delay) {
    if (!InGameplay()) return;
    The::gameLogic->StartCoroutine(StartRacingAfter(korvel::Ref<Pawn>(this), delay));
}

void Pawn::StartMoving() {
    // A pawn at 5 jumps to 25, while one already at 20 or more gets no kick.
    if (std::fabs(velocity.z) < LAUNCH_KICK) velocity.z += LAUNCH_KICK;
    // Despite its name, `timeSinceGfxStartedMoving` holds a clock stamp, not a duration.
    if (Clock() > timeSinceGfxStartedMoving + START_MOVING_COOLDOWN && !grabThrowing) {
        SetRidersTrigger(START_MOVING_TRIGGER);
        timeSinceGfxStartedMoving = Clock();
    }
    if (PawnEffects* own = effects.Get()) own->PlayEngineSound();
}

// Only the throttle stops; the speed already gained stays.
void Pawn::StopRacing() { driving = false; }

void Pawn::SnapDirection(float newDir) { direction = directionTarget = newDir; }

// Cheap mode also makes `Death` return early and `LimitVelocity` drop sideways and vertical speed.
void Pawn::SwitchCheapMode(bool toggle) {
    cheapMode = toggle;
    if (korvel::Transform* visuals = graphicsHolder.Get()) visuals->gameObject()->SetActive(!toggle);
    // Showing the riders again restarts their controllers, which forget the pose parameters.
    if (!toggle) RefreshCharSkinAnimators();
}

}  // namespace dashvale
