#include <cmath>

#include "config/GameConfigSource.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "korvel/ui/CanvasGroup.h"
#include "racers/DriverAI.h"
#include "racers/Opponent.h"
#include "racers/Player.h"
#include "save/Var.h"
#include "track/PathNode.h"
#include "track/Track.h"
#include "vehicles/GameCamera.h"
#include "world/World.h"

namespace dashvale {
namespace {

const Track* RaceTrackOf() {
    const World* world = The::world.Get();
    return world ? world->track.Get() : nullptr;
}

}  // namespace

// The driver's step: the pawn moves first, then the AI steers and throttles, the limiter runs last, and
// only then does the label follow, so it sits where the pawn was just placed.
void Opponent::FixedUpdate() {
    accelerating = false;  // set again below if the driver throttles this step
    Pawn::FixedUpdate();
    if (!dead) {
        const bool farBehind = DriverAI::FarBehindPlayer(PlayerLead());
        if (farBehind && !cheapMode) {
            SwitchCheapMode(true);
            HideRacePlaceCanvas();  // it would stay frozen where it was while nobody updates it
        } else if (!farBehind && cheapMode) {
            SwitchCheapMode(false);
        }
        if (nextPathNode && driving) DriverAI();
        LimitVelocity();
        if (cheapMode) return;
        if (!grounded && physicsMode == PhysicsMode::HalfPipe) {
            // Airborne over the pipe the nose follows the sideways drift.
            directionTarget = korvel::math::Clamp(velocity.x, -MAX_TURN_ANGLE, MAX_TURN_ANGLE);
        }
    }
    if (cheapMode) return;
    UpdateRacePlaceCanvas();
}

float Opponent::PlayerLead() const {
    const Player* player = The::player.Get();
    return player ? player->position.z - position.z : 0.0f;
}

void Opponent::DriverAI() {
    const float dt = korvel::Time::fixedDeltaTime;
    if (cheapMode) {
        Accelerate(dt, 1.0f, false);
        directionTarget = 0.0f;
        return;
    }
    const Track* track = RaceTrackOf();
    std::optional<float> avoid;
    if (track) avoid = DriverAI::AvoidanceDirection(transform()->position(), transform()->right(), track->obstacles);
    directionTarget = avoid ? *avoid : DriverAI::CentringDirection(position.x, randomDirection);
    // Far ahead of the player it coasts and waits for the player to come within reach.
    if (DriverAI::WithinAttention(PlayerLead())) Accelerate(dt, 1.0f, false);
}

float Opponent::GetBaseAcceleration() const {
    const Track* track = RaceTrackOf();
    float covered = 0.0f;
    if (track && !track->pathNodes.empty() && track->pathNodes.back()) {
        const float end = track->pathNodes.back()->position;
        if (end > 0.0f) covered = korvel::math::Clamp01(position.z / end);
    }
    const float modifier = GameConfigSource::Current().minSpeedDistanceModifier;
    // Weaker the further down the track, and in proportion to how well the user has been doing.
    return Var::gameSaveData.playerSkill * BASE_ACCELERATION * (1.0f + (modifier - 1.0f) * covered);
}

void Opponent::LimitVelocity() {
    Pawn::LimitVelocity();
    const float dt = korvel::Time::fixedDeltaTime;
    if (raceFinished) velocity.x -= 2.0f * dt * velocity.x;
    if (accelerating) {
        velocity.z -= zDamping * dt * velocity.z;
    } else if (grounded && !movingDownhill && !cheapMode) {
        velocity.z -= 2.0f * dt * velocity.z;
    }
}

void Opponent::SetZDamping(bool setWithLerp) {
    const NorvanGameConfig& config = GameConfigSource::Current();
    const float chosen =
        racePosition == 1 ? config.opponentMinDrag : korvel::Random::Range(config.opponentMinDrag, config.opponentMaxDrag);
    if (dampingBlending_) {
        // A blend under way keeps its pace and heads for the new drag instead of restoring the old one.
        dampingTarget_ = chosen;
        return;
    }
    if (!setWithLerp || !gameObject()->activeInHierarchy()) {
        zDamping = chosen;
        return;
    }
    dampingTarget_ = chosen;
    zDamping = 0.0f;
    dampingBlending_ = true;
    dampingSequence_ = StartCoroutine(DampingSequence());
}

korvel::Routine Opponent::DampingSequence() {
    for (float t = 0.0f; t < 1.0f;) {
        co_await korvel::NextFrame{};
        t += korvel::Time::deltaTime / DAMPING_BLEND_SECONDS;
        zDamping = dampingTarget_ * std::fmin(t, 1.0f);
    }
    dampingBlending_ = false;
}

void Opponent::OnDisable() {
    // A blend cut short by hiding the racer lands on its drag rather than staying half way.
    if (!dampingBlending_) return;
    StopCoroutine(dampingSequence_);
    dampingBlending_ = false;
    zDamping = dampingTarget_;
}

void Opponent::UpdateRacePlaceCanvas() {
    korvel::GameObject* label = racePlaceCanvas.Get();
    if (!label) return;
    const GameCamera* camera = The::camera.Get();
    korvel::Transform* node = label->transform();
    const float distance = camera ? korvel::math::Distance(node->position(), camera->transform()->position())
                                  : korvel::math::Infinity;
    if (distance >= MAX_CANVAS_DISTANCE || dead || !InGameplay()) {
        HideRacePlaceCanvas();
        return;
    }
    if (!label->activeSelf()) label->SetActive(true);
    if (korvel::CanvasGroup* group = racePlaceCanvasGroup.Get()) {
        group->alpha = korvel::math::InverseLerp(MAX_CANVAS_DISTANCE, MIN_CANVAS_DISTANCE, distance);
    }
    const korvel::Transform* anchor = infoPoint.Get();
    const korvel::Vector3 base = anchor ? anchor->position() : transform()->position();
    const float height = racePosition == 1 ? LEADER_LABEL_HEIGHT : LABEL_HEIGHT;
    node->SetPositionAndRotation(base + transform()->rotation() * korvel::Vector3(0.0f, height, 0.0f),
                                 camera->transform()->rotation());
}

void Opponent::HideRacePlaceCanvas() {
    korvel::GameObject* label = racePlaceCanvas.Get();
    if (label && label->activeSelf()) label->SetActive(false);
}

}  // namespace dashvale
