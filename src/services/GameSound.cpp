/*
 * Plays one clip on an audio emitter and places the object afresh each frame while it has a node
 * to follow. `Initialize` stores the follow data and readies the emitter, `Play` starts it, and
 * `LateUpdate` then applies the position and the time-scaled pitch. An object that is to be
 * destroyed after playing starts a coroutine in `Start` that watches the clip's length.
 */
#include "services/GameSound.h"

#include "korvel/audio/AudioSource.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Time.h"
#include "services/AudioGroup.h"

namespace dashvale {

void GameSound::Awake() {
    if (!source) source = GetComponent<korvel::AudioSource>();
}

void GameSound::Start() {
    if (!destroyAfterPlayed) return;
    if (timeScalePitch && source) source->pitch = korvel::Time::timeScale;
    StartCoroutine(DestroyWhenDone());
}

// Elapsed time is real time, so a game slowed or stopped does not delay the end: a 2 s clip ends
// the wait on the first frame past 2 s. Loop and clip are read afresh each frame, so a looping
// emitter keeps the object alive, and losing the emitter or clip ends it.
korvel::Routine GameSound::DestroyWhenDone() {
    const double started = korvel::Time::realtimeSinceStartupAsDouble;
    for (;;) {
        korvel::AudioSource* emitter = source.Get();
        if (!emitter || !emitter->clip) break;
        if (!emitter->loop && korvel::Time::realtimeSinceStartupAsDouble - started > emitter->clip->length()) break;
        co_await korvel::NextFrame{};
    }
    engine().Destroy(gameObject());
}

void GameSound::LateUpdate() {
    if (timeScalePitch && source) source->pitch = korvel::Time::timeScale;
    if (korvel::Transform* followed = attachedToTransform.Get()) {
        // The local offset turns with the node, the other does not. For a node at (10, 0, 0)
        // turned 180 degrees about y, offsets (0, 0, 2) and (0, 1, 0) give (10, 1, -2).
        transform()->SetPosition(followed->position() + followed->rotation() * localOffset + offset);
    }
}

void GameSound::Initialize(const AudioSettings& settings) {
    attachedToTransform = settings.attachedToTransform;
    localOffset = settings.localOffset;
    offset = settings.offset;
    timeScalePitch = settings.timeScalePitch;
    korvel::AudioSource* emitter = source.Get();
    if (!emitter) return;
    // An emitter's own defaults.
    emitter->volume = 1.0f;
    emitter->mute = false;
    emitter->minDistance = 1.0f;
    emitter->maxDistance = 500.0f;
    emitter->rolloffMode = korvel::AudioSource::RolloffMode::Logarithmic;
    emitter->playOnAwake = false;
    emitter->clip = settings.audioClip;
    emitter->outputAudioMixerGroup = settings.audioMixer;
    // Holds only while `timeScalePitch` is off; otherwise `LateUpdate` overwrites it with the time
    // scale.
    emitter->pitch = settings.pitch;
}

void GameSound::Play(AudioGroup& audioGroup) { Play(audioGroup.GetClip()); }

void GameSound::Play(const korvel::AudioClipPtr& clip) {
    korvel::AudioSource* emitter = source.Get();
    if (!emitter) return;
    emitter->clip = clip;
    emitter->Play();
}

void GameSound::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(source);
    visit(attachedToTransform);
}

}  // namespace dashvale
