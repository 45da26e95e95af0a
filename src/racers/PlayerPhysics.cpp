#include <vector>

#include "catalogue/ResourceManager.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/render/TrailRenderer.h"
#include "racers/Opponent.h"
#include "racers/Player.h"
#include "racers/RaceLogic.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "services/GameEffect.h"
#include "track/Surface.h"
#include "vehicles/PawnEffects.h"
#include "vehicles/PawnSkin.h"
#include "track/Track.h"
#include "world/World.h"

namespace dashvale {
namespace {

constexpr float BACKWARD_DAMPING = 7.0f;      ///< 1/s on a pawn rolling back up the track
constexpr float FINISHED_FORWARD_DRAG = 1.0f;  ///< 1/s after the finish
constexpr float FINISHED_LATERAL_DRAG = 2.0f;
constexpr float COASTING_DRAG = 0.5f;         ///< 1/s with the throttle released on the level
constexpr float COASTING_GRACE = 0.5f;        ///< s after the release before coasting slows the pawn

}  // namespace

// The order matters: the pawn moves first, then the controls act on the new state, the rewards and reveals
// follow, the flip pose is placed last and the velocity limiter always ends the step.
void Player::FixedUpdate() {
    const float dt = korvel::Time::fixedDeltaTime;
    Pawn::FixedUpdate();
    Steer(dt);
    // A boost surface pulls the pawn along even with the finger lifted.
    if (speedBoost && !accelerating) Accelerate(dt, 1.0f, false);
    if (velocity.z < 0.0f) {
        velocity.z -= BACKWARD_DAMPING * dt * velocity.z;
        if (velocity.y > 0.0f) velocity.y -= BACKWARD_DAMPING * dt * velocity.y;
    }
    PayCurrencyStreak(dt);
    RevealHiddenOpponents();
    Flips(dt);
    RunComboTimer(dt);
    PoseFlip();
    PlaceTrail();
    LimitVelocity();
    RefreshHud();
}

void Player::LimitVelocity() {
    Pawn::LimitVelocity();
    const float dt = korvel::Time::fixedDeltaTime;
    if (raceFinished) {
        velocity.z -= velocity.z * FINISHED_FORWARD_DRAG * dt;
        if (grounded || physicsMode != PhysicsMode::HalfPipe) velocity.x -= FINISHED_LATERAL_DRAG * dt * velocity.x;
        return;
    }
    if (grounded && !accelerating && !movingDownhill && Clock() > timeSinceStoppedAccelerating + COASTING_GRACE) {
        velocity.z -= COASTING_DRAG * dt * velocity.z;
    }
}

void Player::StopAccelerating() {
    accelerating = false;
    timeSinceStoppedAccelerating = Clock();
}

void Player::BoostForward(float boostPower) {
    Pawn::BoostForward(boostPower);
    if (const ResourceManager* resources = The::resources.Get()) {
        Audio::PlayClip(resources->sounds.landingBoost, 1.0f, 1.0f);
    }
}

void Player::EnableSpeedBoost(Surface* surface, bool enableGroundSpeedBoost) {
    Pawn::EnableSpeedBoost(surface, enableGroundSpeedBoost);
    ShakeCamera(0.8f, 0.1f, 5.0f);
    const GameLogic* gameLogic = The::gameLogic.Get();
    const bool levelComplete = gameLogic && gameLogic->CurrentGameState() == GameLogic::GameState::LevelComplete;
    const PawnSkin* skin = vehicleSkin.Get();
    const bool board = skin && skin->category == PawnSkin::VehicleCategory::Board;
    // A board has no exhaust to light up.
    if (!levelComplete && !board) {
        if (GameEffect* flames = effects ? effects->boosterRound.Get() : nullptr) flames->PlayAllParticleSystems();
    }
    const ResourceManager* resources = The::resources.Get();
    if (surface && resources) {
        Audio::PlayClip(surface->isJumpRamp ? resources->sounds.speedBoostRamp : resources->sounds.speedBoostCharge,
                        1.0f, 1.0f);
    }
}

void Player::DisableSpeedBoost() {
    Pawn::DisableSpeedBoost();
    if (GameEffect* flames = effects ? effects->boosterRound.Get() : nullptr) flames->StopAllParticleSystems();
}

void Player::RevealHiddenOpponents() {
    RaceLogic* race = The::raceLogic.Get();
    World* world = The::world.Get();
    Track* track = world ? world->track.Get() : nullptr;
    if (!race || !track) return;
    // A copy: revealing takes the opponent off the list being walked.
    const std::vector<korvel::Ref<Opponent>> waiting = race->hiddenOpponents;
    for (const korvel::Ref<Opponent>& ref : waiting) {
        Opponent* opponent = ref.Get();
        if (opponent && opponent->position.z < position.z + Var::OPPONENT_SPAWN_DISTANCE) {
            track->ShowHiddenOpponent(*opponent);
        }
    }
}

void Player::RunComboTimer(float dt) {
    if (!comboModeEnabled) return;
    comboTimer -= dt;
    if (comboTimer < 0.0f) EndCombo();
}

void Player::PoseFlip() {
    PawnSkin* skin = vehicleSkin.Get();
    if (!skin) return;
    float angle = flipRot;
    PawnSkin::FlipAxis axis = skin->normalFlipAxis;
    if (physicsMode == PhysicsMode::HalfPipe) {
        axis = skin->sideRampFlipAxis;
        // A spin about the vertical turns away from the wall on either side of the pipe.
        if (axis == PawnSkin::FlipAxis::Y) angle *= korvel::math::Sign(position.x);
    }
    flipRotVec[static_cast<int>(axis)] = angle;
    if (korvel::Transform* pivot = skin->flipPivot.Get()) pivot->SetLocalRotation(korvel::math::Euler(flipRotVec));
}

void Player::PlaceTrail() {
    // The trail is only ever seen: without a window to draw it, it is not worth working out where it goes.
    const korvel::RenderSystem* drawing = korvel::RenderSystem::Of(engine());
    if (!drawing || !drawing->hasGraphics()) return;
    const PawnSkin* skin = vehicleSkin.Get();
    const korvel::Transform* anchor = skin ? skin->trailPosition.Get() : nullptr;
    korvel::TrailRenderer* trail = effects ? effects->trailRenderer.Get() : nullptr;
    if (anchor && trail) trail->transform()->SetPosition(anchor->position());
}

}  // namespace dashvale
