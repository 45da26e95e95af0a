/*
 * Turns a pawn's death into a ragdoll crash and brings the pawn back onto the track. `Death` picks
 * a `DeathLook` for the cause, plays it, throws riders and body, and ends in `Respawn`, which sets
 * `dead` and starts `RespawnSequence`. That coroutine lets the wreck tumble, glides `position` to
 * a spot chosen from the pawn's recent track pieces and hands over to `RespawnReappear`, which
 * clears `dead` and takes the pawn out of ragdoll physics. While `dead` is set, neither a second
 * death nor a second respawn can start.
 */
#include <vector>

#include "catalogue/ResourceManager.h"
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
#include "services/ObjectPooling.h"
#include "track/PathNode.h"
#include "track/TrackPiece.h"
#include "vehicles/Pawn.h"
#include "vehicles/CharSkin.h"
#include "vehicles/PawnEffects.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {
namespace {

// The spin ranges in `LookOf` end at 15 too, so no spin picked there is cut down by this limit.
constexpr float RAGDOLL_MAX_ANGULAR_SPEED = 15.0f;
constexpr float RESPAWN_LATERAL_RANGE = 5.0f;  ///< stays on the flat floor of the pipe
constexpr float RESPAWN_AHEAD_OF_PIECE = 4.0f;
constexpr float GLIDE_RATE = 2.0f;             ///< the glide takes half a second
constexpr float REAPPEAR_DELAY = 0.1f;

constexpr float DEATH_SOUND_NEAR = 20.0f;  ///< units of full volume around a wreck
constexpr float DEATH_SOUND_FAR = 80.0f;

}  // namespace

// A cause without a case of its own keeps the defaults of `DeathLook`. With no catalogue the
// sounds and the explosion picked here are null, and `DeathFeedback` skips them.
Pawn::DeathLook Pawn::LookOf(DeathType type) {
    const ResourceManager* resources = The::resources.Get();
    DeathLook look;
    switch (type) {
        case DeathType::Fallout:
            look.spin = korvel::Random::Range(3, 5);
            look.flash = false;
            look.sound = resources ? resources->sounds.pawnFall : nullptr;
            look.soundFollowsRider = true;
            break;
        case DeathType::BruhGrab:
            look.sound = resources ? resources->sounds.grabObject : nullptr;
            look.kick = korvel::Vector3(0.0f, 25.0f, 0.0f);
            look.spin = korvel::Random::Range(10, 15);
            break;
        case DeathType::Explosion:
            look.sound = resources ? resources->sounds.vehicleKilled : nullptr;
            look.explosion = resources ? resources->effects.explosion.Get() : nullptr;
            look.spin = korvel::Random::Range(8, 15);
            look.kick = korvel::Vector3(0.0f, 14.0f, 0.0f);
            break;
        default: break;
    }
    return look;
}

void Pawn::Death(const korvel::Vector3& ragdollVelocity, DeathType type) {
    if (dead || cheapMode) return;
    ResetFlipping();
    beingGrabbed = false;
    if (PawnEffects* own = effects.Get()) own->StopSpeedParticles();
    ToggleSkidding(false);
    // The body has to be dynamic before it is given its velocity and spin further down.
    ToggleRigidbodyPhysics(true);
    const DeathLook look = LookOf(type);
    DeathFeedback(look);
    // Riders and vehicle share this velocity. An explosion at a world velocity of (0, 0, 30) with
    // no extra ragdoll velocity gives (0, 14, 30).
    const korvel::Vector3 ragdoll = worldSpaceVelocity + look.kick + ragdollVelocity;
    if (!charSkins.empty()) ThrowRiders(ragdoll, look.spin);
    if (look.flash) FlashLooks();
    if (korvel::Rigidbody* own = body.Get()) {
        own->SetVelocity(ragdoll);
        own->SetMaxAngularVelocity(RAGDOLL_MAX_ANGULAR_SPEED);
        const korvel::Vector3 axis = korvel::Random::onUnitSphere();
        own->SetAngularVelocity(axis * static_cast<float>(look.spin));
    }
    ToggleRewardObject(false);
    // From here the physics body carries the motion; the pawn's own `velocity` would otherwise
    // still hold the speed from before the crash.
    velocity = korvel::Vector3(0.0f);
    Respawn();
}

void Pawn::DeathFeedback(const DeathLook& look) {
    const PawnSkin* skin = vehicleSkin.Get();
    const korvel::Transform* pivot = skin ? skin->centerPivot.Get() : nullptr;
    // Falls back to the pawn's own origin when there is no vehicle or the vehicle has no centre
    // pivot.
    const korvel::Vector3 at = pivot ? pivot->position() : transform()->position();
    korvel::Transform* follow = nullptr;
    if (look.soundFollowsRider && !charSkins.empty() && charSkins.front()) follow = charSkins.front()->transform();
    if (look.sound) PlayPawnSound(look.sound, at, follow, DEATH_SOUND_NEAR, DEATH_SOUND_FAR);
    ObjectPooling* pool = ObjectPooling::Instance.Get();
    if (look.explosion && pool) {
        const korvel::Quaternion facing = graphicsHolder ? graphicsHolder->rotation() : transform()->rotation();
        pool->GetEffectObject(look.explosion, at, facing);
    }
}

// The riders all get the same velocity and spin rate but each draws its own axis, so they tumble
// differently. A rider without a rigidbody is passed over.
void Pawn::ThrowRiders(const korvel::Vector3& ragdollVelocity, int spin) {
    DetatchCharSkins();
    for (korvel::Ref<CharSkin>& ref : charSkins) {
        const CharSkin* rider = ref.Get();
        korvel::Rigidbody* ragdoll = rider ? rider->body.Get() : nullptr;
        if (!ragdoll) continue;
        ragdoll->SetVelocity(ragdollVelocity);
        // The limit first: a spin set under the body's default limit would be clipped to it.
        ragdoll->SetMaxAngularVelocity(RAGDOLL_MAX_ANGULAR_SPEED);
        const korvel::Vector3 axis = korvel::Random::onUnitSphere();
        ragdoll->SetAngularVelocity(axis * static_cast<float>(spin));
    }
    SetRidersBool(FLIPPING_BOOL, false);
    SetRidersBool(FLAILING_BOOL, true);
}

// Riders first, then the vehicle: thrown riders are no longer under the holder.
void Pawn::FlashLooks() {
    GameLogic* gameLogic = The::gameLogic.Get();
    if (!gameLogic) return;
    std::vector<korvel::Renderer*> renderers;
    const auto collect = [&renderers](korvel::GameObject* root) {
        for (korvel::Renderer* part : root->GetComponentsInChildren<korvel::Renderer>(true)) renderers.push_back(part);
    };
    for (const korvel::Ref<CharSkin>& ref : charSkins) {
        if (CharSkin* rider = ref.Get()) collect(rider->gameObject());
    }
    if (graphicsHolder) collect(graphicsHolder->gameObject());
    gameLogic->FlashRenderers(renderers);
}

// `true` hands the pawn to the physics engine: collider off, body dynamic and falling. `false`
// makes the body kinematic again, with the collider back on, so that the pawn's own code moves it.
void Pawn::ToggleRigidbodyPhysics(bool toggle) {
    if (korvel::Collider* volume = collider.Get()) volume->SetEnabled(!toggle);
    if (korvel::Rigidbody* own = body.Get()) {
        own->SetKinematic(!toggle);
        own->SetUseGravity(toggle);
    }
}

// `dead` is set before the coroutine starts, so a repeated call returns at once instead of running
// two sequences on one pawn.
void Pawn::Respawn() {
    if (dead) return;
    dead = true;
    GameLogic* gameLogic = The::gameLogic.Get();
    // On the race flow's object, so the sequence outlives a pawn that is switched off meanwhile; a race flow
    // that is switched off itself could run nothing, and the pawn would stay dead.
    const bool flowRuns = gameLogic && gameLogic->gameObject()->activeInHierarchy();
    Component* runner = flowRuns ? static_cast<Component*>(gameLogic) : this;
    runner->StartCoroutine(RespawnSequence(this));
}

// Prefers the piece before the current one, and goes one further back if that one can't be
// respawned on. On C after A and B, the answer is B, or A when B is barred; A's own flag is not
// looked at. Without a previous piece it is the current one, which may be null.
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

// Takes the pawn as a `Ref` by value, because the pawn may be gone after any wait; that is why the
// reference is tested again after each `co_await`.
korvel::Routine Pawn::RespawnSequence(korvel::Ref<Pawn> pawn) {
    if (!pawn) co_return;
    const TrackPiece* piece = pawn->RespawnTrackPiece();
    const float respawnTime = pawn->RespawnTime();
    pawn->velocity = korvel::Vector3(0.0f);
    // The ragdoll tumbles first; a zero respawn time skips straight to the glide.
    for (float t = 0.0f; respawnTime > 0.0f && t < 1.0f;) {
        // `t` is the share of the respawn time gone by: with 2 s and frames of 0.02 s it grows by
        // 0.01, so the tumble lasts about 100 frames.
        t += korvel::Time::deltaTime / respawnTime;
        co_await korvel::NextFrame{};
        if (!pawn) co_return;
    }
    pawn->SwitchPhysicsMode(PhysicsMode::HalfPipe);
    const korvel::Vector3 start = pawn->position;
    const PathNode* first = piece ? piece->FirstPathNode() : nullptr;
    const float lateral = korvel::Random::Range(-RESPAWN_LATERAL_RANGE, RESPAWN_LATERAL_RANGE);
    // A first node at 120 puts the pawn at 124. With no piece or no node it keeps its distance
    // along the track and only moves sideways and to height 0.
    const float z = first ? first->position + RESPAWN_AHEAD_OF_PIECE : start.z;
    const korvel::Vector3 end(lateral, 0.0f, z);
    for (float t = 0.0f;;) {
        // Tested before `t` advances, so one more pass runs after `t` has reached 1 and the end
        // position is written before the loop stops. At 0.125 s a frame `t` goes 0.25, 0.5, 0.75,
        // 1, then 1.25 on the pass that breaks out.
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

// The riders are attached before their animators are refreshed. `driving` is left alone, so a pawn
// that was racing can accelerate again from standstill.
void Pawn::RespawnReappear() {
    dead = false;
    direction = directionTarget = 0.0f;
    AttachCharSkins();
    ToggleRigidbodyPhysics(false);
    RefreshCharSkinAnimators();
    if (PawnEffects* own = effects.Get()) own->PlayEngineSound();
    grounded = false;
    velocity = korvel::Vector3(0.0f);
    StopAccelerating();
}

}  // namespace dashvale
