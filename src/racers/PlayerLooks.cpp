#include <cmath>

#include "config/GameConfigSource.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/render/ParticleSystem.h"
#include "racers/Player.h"
#include "save/Var.h"
#include "vehicles/CharSkin.h"
#include "vehicles/PawnEffects.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {
namespace {

constexpr float ENGINE_FULL_SHARE = 0.75f;  ///< of the base top speed: the engine is at full voice from here
constexpr float ENGINE_BLEND_RATE = 15.0f;  ///< 1/s
constexpr float ENGINE_IDLE_PITCH = 0.1f;
constexpr float SPEED_LINE_PITCH = -0.2f;   ///< degrees per unit of vertical speed
constexpr float GROUND_PITCH = 90.0f;       ///< degrees of nose pitch per unit of the normal's forward lean
constexpr float SKID_SIDE_SPEED = 40.0f;
constexpr float LEAN_PER_SPEED = -0.01f;    ///< degrees of lean per degree of turn and unit of speed
constexpr float MAX_LEAN = 30.0f;
constexpr float LEAN_RATE = 10.0f;

void Blend(korvel::AudioSource* source, float t) {
    if (!source) return;
    source->volume = t;
    source->pitch = ENGINE_IDLE_PITCH + (1.0f - ENGINE_IDLE_PITCH) * t;
}

}  // namespace

void Player::SetSkin(const PawnSkin* newSkin) {
    // Dressing also hands the vehicle's own engine and skid loops to the emitters.
    if (!DressVehicle(newSkin)) return;
    if (PawnEffects* own = effects.Get()) own->PlayEngineSound();
    SetSkin(CharSkin::GetCharSkin(Var::gameSaveData.currentCharSkinName));
}

void Player::UpdateGraphics() {
    Pawn::UpdateGraphics();
    const float dt = korvel::Time::fixedDeltaTime;
    UpdateSpeedLines();
    UpdateEngineBlend(dt);
    UpdateGroundPose(dt);
    const PawnSkin* skin = vehicleSkin.Get();
    if (korvel::Transform* bodyNode = skin ? skin->bodyTransform.Get() : nullptr) bodyNode->SetLocalPosition(bobOffset);
}

void Player::UpdateSpeedLines() {
    korvel::ParticleSystem* lines = effects ? effects->speedParticles.Get() : nullptr;
    if (!lines) return;
    if (velocity.z <= baseMaxSpeed) {
        if (lines->isPlaying()) lines->Stop();
        return;
    }
    // The lines stream along the way the pawn actually moves, up and across included.
    const korvel::Transform* frame = pathSpace.Get();
    const korvel::Quaternion along = frame ? frame->rotation() : korvel::math::Identity();
    lines->transform()->SetRotation(along * pathLocalRotation *
                                    korvel::math::Euler(SPEED_LINE_PITCH * velocity.y, velocity.x, 0.0f));
    if (!lines->isPlaying()) lines->Play();
}

void Player::UpdateEngineBlend(float dt) {
    const float fullVoice = ENGINE_FULL_SHARE * GameConfigSource::Current().pawnSpeedBase;
    const float target = grounded ? korvel::math::InverseLerp(0.0f, fullVoice, std::fabs(localVelocity.z)) : 0.0f;
    groundSoundT = korvel::math::Lerp(groundSoundT, target, ENGINE_BLEND_RATE * dt);
    if (PawnEffects* own = effects.Get()) {
        Blend(own->engineAudioSource.Get(), groundSoundT);
        Blend(own->groundTextureAudioSource.Get(), groundSoundT);
    }
}

void Player::UpdateGroundPose(float dt) {
    if (!grounded) {
        ToggleSkidding(false);
        pitchTarget = 0.0f;
        lean = 0.0f;
        return;
    }
    pitchTarget = GROUND_PITCH * localGroundNormal.z;
    ToggleSkidding(std::fabs(localVelocity.x) > SKID_SIDE_SPEED);
    const float speed = korvel::math::Magnitude(korvel::Vector2(localVelocity.x, localVelocity.z));
    const float leanTarget = korvel::math::Clamp(turnAmount * speed * LEAN_PER_SPEED, -MAX_LEAN, MAX_LEAN);
    lean = korvel::math::Lerp(lean, leanTarget, LEAN_RATE * dt);
}

}  // namespace dashvale
