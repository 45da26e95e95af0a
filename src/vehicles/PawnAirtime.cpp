/*
 * Moves a pawn between ground and air and into and out of liquid, and sets off the sounds,
 * particles and rider animations that go with each change. A ramp take-off turns the pawn's speed
 * into jump power and goes through Jump and LeaveGround; Land clears the flags they set and resets
 * the flip state. The grounded, jump, skidding and inLiquid flags guard the entry points, so a
 * repeated call returns early. State changes come before the effects are looked up, so a pawn
 * without a PawnEffects still changes state.
 */
#include "catalogue/ResourceManager.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/Collider.h"
#include "korvel/render/ParticleSystem.h"
#include "services/Audio.h"
#include "services/GameSound.h"
#include "track/JumpRamp.h"
#include "track/Surface.h"
#include "vehicles/Pawn.h"
#include "vehicles/PawnEffects.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {
namespace {

constexpr float LANDING_FEEDBACK_COOLDOWN = 0.3f;  ///< s between two landing sounds and dust clouds
constexpr float RAMP_SOUND_NEAR = 10.0f;           ///< units of full volume around a take-off
constexpr float RAMP_SOUND_FAR = 20.0f;

// Null while there is no resource manager, so callers test the result. The pointer leads into the
// manager and is looked up afresh for each use rather than kept.
const ResourceManager::Sounds* Sounds() {
    const ResourceManager* resources = The::resources.Get();
    return resources ? &resources->sounds : nullptr;
}

}  // namespace

// Returns null when no sound was started, so a caller must test the result before adjusting it
// further.
GameSound* Pawn::PlayPawnSound(const AudioGroupPtr& group, const korvel::Vector3& at, korvel::Transform* follow,
                               float nearDistance, float farDistance) {
    GameSound* sound = Audio::PlayClipAt(group, at);
    if (!sound) return nullptr;
    if (korvel::AudioSource* source = sound->source.Get()) {
        source->minDistance = nearDistance;
        source->maxDistance = farDistance;
    }
    if (follow) sound->attachedToTransform = follow;
    return sound;
}

// The jump flag, not grounded, blocks a second jump, so a pawn that merely fell off an edge can
// still jump once before Land clears the flag. In that case LeaveGround returns at once and the
// physics mode stays as it was.
void Pawn::Jump(float jumpPower, PhysicsMode newPhysicsMode) {
    if (jump) return;
    jump = true;
    LeaveGround(newPhysicsMode);
    if (newPhysicsMode == PhysicsMode::Normal) velocity.y = jumpPower;
}

void Pawn::JumpFromRamp() {
    const JumpRamp* ramp = currentRamp.Get();
    if (!ramp || jump) return;
    const korvel::Transform* launch = ramp->jumpPoint.Get();
    // The ramp's upward tilt turns speed into jump power: a forward().y of 0.5 at speed 30 gives
    // 15. Without a jump point the slope is 0 and the pawn leaves the ground with no lift.
    const float slope = launch ? launch->forward().y : 0.0f;
    Jump(slope * korvel::math::Magnitude(velocity), PhysicsMode::Normal);
    currentRamp = nullptr;
    currentRampSurface = nullptr;
    if (const ResourceManager::Sounds* sounds = Sounds()) {
        PlayPawnSound(sounds->rampTakeOff, transform()->position(), transform(), RAMP_SOUND_NEAR, RAMP_SOUND_FAR);
    }
}

// Land calls this, so the turns counted in one flight do not carry over into the next.
void Pawn::ResetFlipping() {
    flipping = false;
    flipRotSpeed = 0.0f;
    nextFlipGoal = -360.0f;
    flipCount = 0;
}

void Pawn::LeaveGround(PhysicsMode newPhysicsMode) {
    if (!grounded) return;
    // Must be read before floorObject is cleared below, or it would always come out false.
    fallenFromFloorObject = static_cast<bool>(floorObject);
    grounded = false;
    groundSurface = nullptr;
    floorObject = nullptr;
    groundSpeedBoost = false;
    SwitchPhysicsMode(newPhysicsMode);
    if (PawnEffects* own = effects.Get()) own->StopSkidParticles();
    ToggleSpeedBoost(false, false, nullptr);
    // Runners have nothing under their feet in the air; riders sit tight.
    const PawnSkin* skin = vehicleSkin.Get();
    if (charsAttached && skin && skin->characterPosition == PawnSkin::CharacterPositionType::Running) {
        SetRidersBool(FLAILING_BOOL, true);
    }
}

void Pawn::Land(PhysicsMode newPhysicsMode) {
    if (grounded) return;
    grounded = true;
    jump = false;
    fallenFromFloorObject = false;
    SwitchPhysicsMode(newPhysicsMode);
    ResetFlipping();
    // Stamped at each feedback, so a bouncing pawn does not rattle out landing sounds.
    if (Clock() > lastGroundedTime + LANDING_FEEDBACK_COOLDOWN || lastGroundedTime < 0.0f) {
        // A landing inside the cooldown does not move the stamp: after feedback at 10.0 s,
        // landings at 10.1 and 10.2 stay silent and one at 10.35 is heard. A negative stamp lets
        // the feedback through whatever the clock says.
        lastGroundedTime = Clock();
        LandingFeedback(transform()->position(), transform()->rotation(), false);
    }
    if (charsAttached) {
        SetRidersBool(FLAILING_BOOL, false);
        SetRidersBool(FLIPPING_BOOL, false);
    }
}

void Pawn::LandingFeedback(const korvel::Vector3& point, const korvel::Quaternion& rotation, bool) {
    const GameLogic* gameLogic = The::gameLogic.Get();
    if (gameLogic && gameLogic->CurrentGameState() == GameLogic::GameState::MainMenu) return;
    SetRidersTrigger(LANDING_TRIGGER);
    PawnEffects* own = effects.Get();
    if (!own) return;
    if (const ResourceManager::Sounds* sounds = Sounds()) own->PlayCollisionSound(sounds->vehicleLandHard, point);
    PawnEffects::PlayParticleSystemAt(own->landing.Get(), point, rotation);
}

void Pawn::ToggleSkidding(bool toggle) {
    if (skidding == toggle) return;
    skidding = toggle;
    PawnEffects* own = effects.Get();
    if (!own) return;
    if (korvel::ParticleSystem* skid = own->skidEffect.Get()) {
        if (toggle) {
            skid->Play();
        } else {
            skid->Stop();
        }
    }
    if (InGameplay()) own->ToggleSkiddingSound(toggle);
}

void Pawn::EnterLiquid(Liquid& liquid) {
    // While one liquid holds the pawn, touching another changes nothing; liquidSurface keeps the
    // first.
    if (inLiquid) return;
    liquidSurface = &liquid;
    inLiquid = true;
    PawnEffects* own = effects.Get();
    if (!own) return;
    if (const ResourceManager::Sounds* sounds = Sounds()) {
        own->PlayCollisionSound(grounded ? sounds->enterWater : sounds->enterWaterHard, transform()->position());
    }
    own->StartWaterEffects();
}

void Pawn::LeaveLiquid() {
    if (!inLiquid) return;
    inLiquid = false;
    liquidSurface = nullptr;
    PawnEffects* own = effects.Get();
    if (!own) return;
    if (const ResourceManager::Sounds* sounds = Sounds()) own->PlayCollisionSound(sounds->leaveWater, transform()->position());
    own->StopWaterEffects();
}

void Pawn::OnTriggerEnter(korvel::Collider& other) {
    if (auto* liquid = dynamic_cast<Liquid*>(GetSurfaceComponent(&other))) EnterLiquid(*liquid);
}

void Pawn::OnTriggerExit(korvel::Collider& other) {
    Surface* surface = GetSurfaceComponent(&other);
    // The null check matters: a collider without a surface would otherwise match an empty
    // liquidSurface.
    if (surface && liquidSurface.Get() == surface) LeaveLiquid();
}

}  // namespace dashvale
