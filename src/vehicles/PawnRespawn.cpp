#include <vector>

#include "config/GameConfigSource.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "korvel/physics/Collider.h"
#include "korvel/physics/Rigidbody.h"
#include "korvel/render/Renderer.h"
#include "track/PathNode.h"
#include "track/TrackPiece.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnEffects.h"

namespace dashvale {
namespace {

constexpr float RAGDOLL_MAX_ANGULAR_SPEED = 15.0f;
constexpr float RESPAWN_LATERAL_RANGE = 5.0f;  ///< stays on the flat floor of the pipe
constexpr float RESPAWN_AHEAD_OF_PIECE = 4.0f;
constexpr float GLIDE_RATE = 2.0f;             ///< the glide takes half a second
constexpr float REAPPEAR_DELAY = 0.1f;

struct DeathLook {
    korvel::Vector3 kick{0.0f};
    int spin = 0;
    bool flash = true;
};

DeathLook LookOf(Pawn::DeathType type) {
    switch (type) {
        case Pawn::DeathType::Fallout: return {korvel::Vector3(0.0f), korvel::Random::Range(3, 5), false};
        case Pawn::DeathType::BruhGrab: return {korvel::Vector3(0.0f, 25.0f, 0.0f), korvel::Random::Range(10, 15), true};
        case Pawn::DeathType::Explosion: return {korvel::Vector3(0.0f, 14.0f, 0.0f), korvel::Random::Range(8, 15), true};
        default: return {};
    }
}

}  // namespace

void Pawn::Death(const korvel::Vector3& ragdollVelocity, DeathType type) {
    if (dead || cheapMode) return;
    ResetFlipping();
    beingGrabbed = false;
    skidding = false;
    ToggleRigidbodyPhysics(true);
    const DeathLook look = LookOf(type);
    const korvel::Vector3 ragdoll = worldSpaceVelocity + look.kick + ragdollVelocity;
    GameLogic* gameLogic = The::gameLogic.Get();
    if (look.flash && gameLogic && graphicsHolder) {
        const std::vector<korvel::Renderer*> renderers =
            graphicsHolder->gameObject()->GetComponentsInChildren<korvel::Renderer>(true);
        gameLogic->FlashRenderers(renderers);
    }
    if (korvel::Rigidbody* own = body.Get()) {
        own->SetVelocity(ragdoll);
        const korvel::Vector3 axis = korvel::Random::onUnitSphere();
        own->SetAngularVelocity(axis * static_cast<float>(look.spin));
        own->SetMaxAngularVelocity(RAGDOLL_MAX_ANGULAR_SPEED);
    }
    ToggleRewardObject(false);
    velocity = korvel::Vector3(0.0f);
    Respawn();
}

void Pawn::ToggleRigidbodyPhysics(bool toggle) {
    if (korvel::Collider* volume = collider.Get()) volume->SetEnabled(!toggle);
    if (korvel::Rigidbody* own = body.Get()) {
        own->SetKinematic(!toggle);
        own->SetUseGravity(toggle);
    }
}

void Pawn::Respawn() {
    if (dead) return;
    dead = true;
    GameLogic* gameLogic = The::gameLogic.Get();
    // On the race flow's object, so the sequence outlives a pawn that is switched off meanwhile.
    Component* runner = gameLogic ? static_cast<Component*>(gameLogic) : this;
    runner->StartCoroutine(RespawnSequence(this));
}

TrackPiece* Pawn::RespawnTrackPiece() const {
    TrackPiece* piece = currentTrackPiece.Get();
    if (TrackPiece* previous = previousTrackPiece.Get()) {
        piece = previous;
        if (!previous->canRespawnOn && previous->previousTrackPiece) piece = previous->previousTrackPiece.Get();
    }
    return piece;
}

float Pawn::RespawnTime() const {
    const NorvanGameConfig& config = GameConfigSource::Current();
    return IsPlayer() ? config.playerRespawnTime : config.opponentRespawnTime;
}

korvel::Routine Pawn::RespawnSequence(korvel::Ref<Pawn> pawn) {
    if (!pawn) co_return;
    const TrackPiece* piece = pawn->RespawnTrackPiece();
    const float respawnTime = pawn->RespawnTime();
    pawn->velocity = korvel::Vector3(0.0f);
    // The ragdoll tumbles first; a zero respawn time skips straight to the glide.
    for (float t = 0.0f; respawnTime > 0.0f && t < 1.0f;) {
        t += korvel::Time::deltaTime / respawnTime;
        co_await korvel::NextFrame{};
        if (!pawn) co_return;
    }
    pawn->SwitchPhysicsMode(PhysicsMode::HalfPipe);
    const korvel::Vector3 start = pawn->position;
    const PathNode* first = piece ? piece->FirstPathNode() : nullptr;
    const float lateral = korvel::Random::Range(-RESPAWN_LATERAL_RANGE, RESPAWN_LATERAL_RANGE);
    const float z = first ? first->position + RESPAWN_AHEAD_OF_PIECE : start.z;
    const korvel::Vector3 end(lateral, 0.0f, z);
    for (float t = 0.0f;;) {
        const bool gliding = t < 1.0f;
        t += GLIDE_RATE * korvel::Time::deltaTime;
        pawn->position = korvel::math::Lerp(start, end, korvel::math::SmoothStep(0.0f, 1.0f, t));
        if (!gliding) break;
        co_await korvel::NextFrame{};
        if (!pawn) co_return;
    }
    co_await korvel::WaitForSeconds{REAPPEAR_DELAY};
    if (Pawn* alive = pawn.Get()) alive->RespawnReappear();
}

void Pawn::RespawnReappear() {
    dead = false;
    direction = directionTarget = 0.0f;
    ToggleRigidbodyPhysics(false);
    if (PawnEffects* own = effects.Get()) own->PlayEngineSound();
    grounded = false;
    velocity = korvel::Vector3(0.0f);
    StopAccelerating();
}

}  // namespace dashvale
