/*
 * Drives the pawn's own audio emitters and particle systems. One-shot sounds pass through
 * PlaySound, which puts a new clip on a fixed emitter, so each emitter holds one clip at a time.
 * The skid and mid-air loops are faded by a coroutine on the emitter's volume, while the engine
 * and water loops start and stop outright. SetVehicleLoops supplies the engine and skid clips and
 * should run before those loops are started, because PlayEngineSound and ToggleSkiddingSound play
 * whatever clip the emitter already holds.
 */
#include "vehicles/PawnEffects.h"

#include "korvel/audio/AudioSource.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/render/ParticleSystem.h"
#include "korvel/render/TrailRenderer.h"
#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "services/AudioManager.h"

namespace dashvale {

// Goes by the whole hierarchy, so a pawn under an inactive parent does not count as live either.
bool PawnEffects::live() const { return gameObject()->activeInHierarchy(); }

// The group's own mixer wins, then the manager's master group; with neither, the output is set to
// null.
void PawnEffects::Route(korvel::AudioSource& source, const AudioGroup& group) {
    const AudioManager* manager = AudioManager::instance.Get();
    source.outputAudioMixerGroup = group.mixerAttach ? group.mixerAttach
                                                     : (manager ? manager->masterAudioMixerGroup : nullptr);
}

// The volume is zeroed as well as the playback stopped, because FadeVolume starts from the current
// volume: the next fade-in then rises from silence.
void PawnEffects::Silence(korvel::AudioSource* source) {
    if (!source) return;
    source->volume = 0.0f;
    source->Stop();
}

// The group's own volume and pitch are left to the emitter's settings: these emitters are tuned per pawn.
void PawnEffects::PlaySound(const AudioGroupPtr& group, korvel::AudioSource* source) {
    // A pawn past the finish has its effects put away, yet a grab can still fling it onto the ground.
    if (!group || !source || !source->isActiveAndEnabled() || !Var::WithinEffectsRange(transform()->position())) {
        return;
    }
    Route(*source, *group);
    source->clip = group->GetClip();
    source->Play();
    // GetClip may yield null, and NotePlayed needs a real clip to refer to.
    if (source->clip) Audio::NotePlayed(*source->clip);
}

void PawnEffects::PlayPickupSound(const AudioGroupPtr& group) { PlaySound(group, pickupAudioSource.Get()); }

void PawnEffects::PlaySpecialSound(const AudioGroupPtr& group) { PlaySound(group, specialAudioSource.Get()); }

// The emitter stays at the given point afterwards. PlaySound still measures the effects range from
// the pawn's own position, not from this point.
void PawnEffects::PlayCollisionSound(const AudioGroupPtr& group, const korvel::Vector3& position) {
    korvel::AudioSource* source = collisionAudioSource.Get();
    if (source) source->transform()->SetPosition(position);
    PlaySound(group, source);
}

// The system is placed before it plays, so that its first particles already appear at the new
// spot.
void PawnEffects::PlayParticleSystemAt(korvel::ParticleSystem* effect, const korvel::Vector3& position,
                                       const korvel::Quaternion& rotation) {
    if (!effect) return;
    effect->transform()->SetPositionAndRotation(position, rotation);
    effect->Play();
}

void PawnEffects::ToggleSkiddingSound(bool toggle) {
    if (!live()) {
        Silence(skiddingAudioSource.Get());
        return;
    }
    // The old fade must end first, or two coroutines would write the same volume. The new one
    // picks up at the current level: switched on again at 0.6, the loop rises from 0.6 to 1, still
    // over a quarter second.
    StopCoroutine(skiddingSequence);
    skiddingSequence = StartCoroutine(FadeVolume(skiddingAudioSource, toggle ? 1.0f : 0.0f, SKID_FADE_RATE));
}

void PawnEffects::ToggleMidAirSound(bool toggle) {
    korvel::AudioSource* source = midAirAudioSource.Get();
    const ResourceManager* resources = The::resources.Get();
    const AudioGroupPtr loop = resources ? resources->sounds.midAirLoop : nullptr;
    // The clip is set before the live check, so a hidden pawn already carries its loop when it is
    // shown.
    if (source && loop) {
        Route(*source, *loop);
        source->clip = loop->GetClip();
    }
    if (!live()) {
        Silence(source);
        return;
    }
    // The fade length depends on the direction, with 0.15 s standing in when there is no
    // catalogue. FadeVolume wants a rate, so 0.25 s becomes 4 per second.
    const float duration = resources ? (toggle ? resources->sounds.midAirFadeIn : resources->sounds.midAirFadeOut) : 0.15f;
    // A zero duration fades in a single frame rather than dividing by zero.
    const float rate = duration > 0.0f ? 1.0f / duration : 1.0e6f;
    StopCoroutine(midAirSequence);
    midAirSequence = StartCoroutine(FadeVolume(midAirAudioSource, toggle ? 1.0f : 0.0f, rate));
}

// Moves the volume in a straight line from its present level to the target, with t growing by rate
// times the frame time. At rate 4 and frames of 0.1 s, t runs 0.4, 0.8, 1.2, so the fade ends on
// its third step.
korvel::Routine PawnEffects::FadeVolume(korvel::Ref<korvel::AudioSource> source, float target, float rate) {
    korvel::AudioSource* emitter = source.Get();
    if (!emitter) co_return;
    const float start = emitter->volume;
    if (!emitter->isPlaying()) emitter->Play();
    float t = 0.0f;
    while (true) {
        // Fetched again after every wait, since the emitter may have gone between two frames.
        emitter = source.Get();
        if (!emitter) co_return;
        t += rate * korvel::Time::deltaTime;
        emitter->volume = korvel::math::Lerp(start, target, t);
        // Tested before the wait, so the final volume and the stop below fall in the same frame.
        if (t >= 1.0f) break;
        co_await korvel::NextFrame{};
    }
    if (target <= 0.0f) emitter->Stop();
}

// Covers every Ref member the class declares, including the list of skid particles; a newly added
// Ref belongs here too.
void PawnEffects::VisitReferences(korvel::ReferenceVisitor& visit) {
    visit(engineAudioSource);
    visit(groundTextureAudioSource);
    visit(midAirAudioSource);
    visit(skiddingAudioSource);
    visit(pickupAudioSource);
    visit(specialAudioSource);
    visit(collisionAudioSource);
    visit(waterParticles);
    visit(landing);
    visit(collisionSparks);
    visit(skidParticles);
    visit(skidEffect);
    visit(speedParticles);
    visit(boosterRound);
    visit(trailRenderer);
}

void PawnEffects::PlayEngineSound() {
    // A racer waiting hidden along the track starts its engine when it is shown.
    if (!live()) return;
    // The isPlaying test keeps a repeated call from restarting a running engine loop.
    if (korvel::AudioSource* engine = engineAudioSource.Get(); engine && !engine->isPlaying()) engine->Play();
}

void PawnEffects::StopEngineSound() {
    if (korvel::AudioSource* engine = engineAudioSource.Get()) engine->Stop();
}

void PawnEffects::SetVehicleLoops(const AudioGroupPtr& engineLoop, const AudioGroupPtr& skidLoop) {
    const ResourceManager* resources = The::resources.Get();
    // Each loop falls back by itself: a vehicle with an engine loop but no skid loop keeps its
    // engine and takes the catalogue's skid.
    const AudioGroupPtr engine = engineLoop ? engineLoop : (resources ? resources->sounds.driveGroundLoop : nullptr);
    const AudioGroupPtr skid = skidLoop ? skidLoop : (resources ? resources->sounds.skiddingLoop : nullptr);
    const auto take = [](korvel::AudioSource* source, const AudioGroupPtr& group) {
        if (!source || !group) return;
        Route(*source, *group);
        source->clip = group->GetClip();
        // A loop already running switches to the new vehicle's sound at once.
        if (source->isPlaying()) source->Play();
    };
    take(engineAudioSource.Get(), engine);
    take(skiddingAudioSource.Get(), skid);
}

void PawnEffects::StartWaterEffects() {
    const ResourceManager* resources = The::resources.Get();
    const AudioGroupPtr loop = resources ? resources->sounds.driveWaterLoop : nullptr;
    if (korvel::AudioSource* source = groundTextureAudioSource.Get(); source && loop) {
        Route(*source, *loop);
        source->clip = loop->GetClip();
        // A repeated call plays the loop again, whereas the splash below is left alone if already
        // running.
        source->Play();
    }
    if (korvel::ParticleSystem* splash = waterParticles.Get(); splash && !splash->isPlaying()) splash->Play();
}

void PawnEffects::StopWaterEffects() {
    if (korvel::AudioSource* source = groundTextureAudioSource.Get()) source->Stop();
    if (korvel::ParticleSystem* splash = waterParticles.Get(); splash && splash->isPlaying()) splash->Stop();
}

// These are separate from skidEffect, which Pawn::ToggleSkidding starts and stops; LeaveGround
// calls this for the list.
void PawnEffects::StopSkidParticles() {
    for (korvel::Ref<korvel::ParticleSystem>& each : skidParticles) {
        if (korvel::ParticleSystem* system = each.Get()) system->Stop();
    }
}

void PawnEffects::StopSpeedParticles() {
    if (korvel::ParticleSystem* system = speedParticles.Get()) system->Stop();
}

}  // namespace dashvale
