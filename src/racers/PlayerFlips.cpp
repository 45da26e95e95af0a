#include <cmath>

#include "catalogue/ResourceManager.h"
#include "config/GameConfigSource.h"
#include "game/The.h"
#include "racers/Player.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "ui/InGameScreen.h"
#include "vehicles/PawnEffects.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {
namespace {

constexpr float GROUND_SETTLE_RATE = 25.0f;  ///< 1/s: a landed vehicle snaps level
constexpr float POSE_SETTLE_RATE = 10.0f;
constexpr float AIR_LEVEL_RATE = 2.0f;       ///< 1/s: an unheld flip drifts back to level
constexpr float AIR_SPIN_DECAY = 7.0f;
constexpr float SPIN_UP_RATE = 20.0f;
constexpr float PIPE_FLIP_SPEED = 600.0f;    ///< degrees per s off a pipe wall
constexpr float RAMP_FLIP_SPEED = 420.0f;    ///< degrees per s off a ramp or the flat
constexpr float FULL_TURN = 360.0f;
constexpr float WALL_STEER_RELAX = 5.0f;     ///< 1/s
constexpr float AIR_STEER_FOLLOW = 4.0f;     ///< 1/s
constexpr float LANDING_BOOST_MIN_SPEED = 2.0f;
constexpr float LANDING_BOOST_COOLDOWN = 2.0f;  ///< s of game time

}  // namespace

void Player::Flips(float dt) {
    if (grounded) {
        flipRot = korvel::math::LerpAngle(flipRot, 0.0f, GROUND_SETTLE_RATE * dt);
        flipRotSpeed -= flipRotSpeed * GROUND_SETTLE_RATE * dt;
        for (int axis = 0; axis < 3; ++axis) {
            flipRotVec[axis] = korvel::math::LerpAngle(flipRotVec[axis], 0.0f, POSE_SETTLE_RATE * dt);
        }
        return;
    }
    const PawnSkin* skin = vehicleSkin.Get();
    if (skin && skin->allowFlipping && driving && !dead && GameConfigSource::Current().flippingEnabled == 1) {
        if (touching && !flipping) {
            flipping = true;
            if (physicsMode == PhysicsMode::HalfPipe) SetRidersBool(FLIPPING_BOOL, true);
        } else if (!touching && flipping) {
            SetRidersBool(FLIPPING_BOOL, false);
            flipping = false;
        }
        // Flips run towards negative angles, so each full turn lies another 360 below the last.
        if (touching && flipRot < nextFlipGoal) PayFlip();
    }
    FlipInAir(dt);
}

void Player::PayFlip() {
    AddCombo(1);
    const double reward = static_cast<double>(Var::GetUpgradeValue(UpgradeType::CoinBonus)) *
                          GameConfigSource::Current().initialFlipCoinReward * comboAmount;
    // The default rounding mode rounds halves to even.
    const double coinsPaid = std::nearbyint(reward);
    CollectCoins(coinsPaid);
    if (InGameScreen* screen = InGameUi()) screen->CreateCurrencyAddEffect(coinsPaid, CurrencyType::Coins);
    flipCount += 1;
    nextFlipGoal = flipRot - FULL_TURN;
    if (const ResourceManager* resources = The::resources.Get()) {
        Audio::PlayClip(resources->sounds.carFlip, 1.0f, 1.0f);
    }
}

void Player::FlipInAir(float dt) {
    if (flipping) {
        const float top = physicsMode == PhysicsMode::HalfPipe ? PIPE_FLIP_SPEED : RAMP_FLIP_SPEED;
        flipRotSpeed = korvel::math::Lerp(flipRotSpeed, top, SPIN_UP_RATE * dt);
    } else {
        flipRot = korvel::math::LerpAngle(flipRot, 0.0f, AIR_LEVEL_RATE * dt);
        flipRotSpeed -= AIR_SPIN_DECAY * dt * flipRotSpeed;
    }
    flipRot -= flipRotSpeed * dt;
    if (physicsMode != PhysicsMode::HalfPipe) return;
    if (touching) {
        // Steering into the wall while flying off it would only carry the pawn out of the pipe.
        const bool intoWall =
            (position.x < 0.0f && directionTarget < 0.0f) || (position.x >= 0.0f && directionTarget > 0.0f);
        if (intoWall) directionTarget = korvel::math::Lerp(directionTarget, 0.0f, WALL_STEER_RELAX * dt);
    } else {
        const float drift = korvel::math::Clamp(velocity.x, -MAX_TURN_ANGLE, MAX_TURN_ANGLE);
        directionTarget = korvel::math::Lerp(directionTarget, drift, AIR_STEER_FOLLOW * dt);
    }
}

void Player::Land(PhysicsMode newPhysicsMode) {
    if (grounded) return;
    if (PawnEffects* own = effects.Get()) own->ToggleMidAirSound(false);
    const int flips = flipCount;
    Pawn::Land(newPhysicsMode);
    if (!driving || !touching) return;
    const float groundSpeed = korvel::math::Magnitude(korvel::Vector2(velocity.x, velocity.z));
    if (groundSpeed <= LANDING_BOOST_MIN_SPEED || Clock() <= timeSinceLandingBoost + LANDING_BOOST_COOLDOWN) return;
    timeSinceLandingBoost = Clock();
    const NorvanGameConfig& config = GameConfigSource::Current();
    // Each flip of the jump raises the boost; a landing without a flip still gets a smaller one.
    BoostForward((config.flipBoostMultiplierIncrease * static_cast<float>(flips - 1) + 1.0f) * config.landingBoost);
}

}  // namespace dashvale
