/*
 * Carries one sound at a time for the object pool. OnCreate builds the emitter and its player
 * once, and Initialize then fits them to the request at hand. Play starts the emitter, and
 * ReturnAfterUsed asks the pool to take the carrier back after the clip's length. OnReturn
 * silences it and detaches it, ready for another use.
 */
#include "services/AudioPooledObject.h"

#include "korvel/audio/AudioSource.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "services/ObjectPooling.h"

namespace dashvale {

void AudioPooledObject::OnCreate() {
    PooledObject::OnCreate();
    korvel::AudioSource* emitter = gameObject()->AddComponent<korvel::AudioSource>();
    emitter->playOnAwake = false;
    GameSound* sound = gameObject()->AddComponent<GameSound>();
    sound->source = emitter;
    sound->destroyAfterPlayed = false;  // the pool owns the carrier
    gameSound = sound;
}

void AudioPooledObject::Initialize(const PooledObjectSettings& settings) {
    // Settings of another type give null and are refused before the base class runs, so the
    // carrier keeps its former state.
    const auto* request = dynamic_cast<const PooledObjectAudioSettings*>(&settings);
    if (!request) {
        korvel::Log::Error("Audio settings got invalid settings");
        return;
    }
    PooledObject::Initialize(settings);
    GameSound* sound = gameSound.Get();
    if (!sound) return;
    sound->Initialize(request->audioSettings);
    if (korvel::AudioSource* emitter = sound->source.Get()) {
        // Written on each accepted request, since a reused emitter still has the looping and blend
        // of its last sound.
        emitter->loop = request->loop;
        emitter->spatialBlend = request->spatialBlend;
    }
}

void AudioPooledObject::OnReturn() {
    GameSound* sound = gameSound.Get();
    if (sound) {
        if (korvel::AudioSource* emitter = sound->source.Get()) emitter->Stop();
        sound->attachedToTransform = nullptr;
    }
    if (ObjectPooling* pool = ObjectPooling::Instance.Get(); pool && pool->audioParent) {
        transform()->SetParent(pool->audioParent.Get(), false);
    }
}

void AudioPooledObject::Play() {
    if (GameSound* sound = gameSound.Get(); sound && sound->source) sound->source->Play();
}

void AudioPooledObject::ReturnAfterUsed(bool useTimeScale) {
    GameSound* sound = gameSound.Get();
    korvel::AudioSource* emitter = sound ? sound->source.Get() : nullptr;
    // A loop has no end to wait for, so the carrier stays out until something else returns it.
    if (emitter && emitter->loop) return;
    ObjectPooling* pool = ObjectPooling::Instance.Get();
    if (!pool) return;
    // With no emitter or no clip there is nothing to wait for, and the delay is 0.
    const float length = emitter && emitter->clip ? emitter->clip->length() : 0.0f;
    pool->ReturnObject(this, length, useTimeScale);
}

void AudioPooledObject::VisitReferences(korvel::ReferenceVisitor& visit) {
    PooledObject::VisitReferences(visit);
    visit(gameSound);
}

}  // namespace dashvale
