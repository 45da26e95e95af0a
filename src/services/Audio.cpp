/*
 * Turns a request for a sound into a pooled carrier that plays it. The public overloads all end in
 * Play; those taking a group first let it choose a clip and scale the caller's volume and pitch by
 * its own factors. Play takes a carrier from the scene's pool, finishes setting up its emitter,
 * starts it and books its return. A null result means that nothing was played, for want of a clip,
 * a pool or an emitter.
 */
#include "services/Audio.h"

#include "korvel/audio/AudioSource.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "services/AudioManager.h"
#include "services/AudioPooledObject.h"
#include "services/GameSound.h"
#include "services/ObjectPooling.h"

namespace dashvale {

// The switch is the static mute flag inverted, so it can be read and set even while no scene has a
// manager.
bool Audio::Enabled() { return !AudioManager::mute; }

void Audio::SetEnabled(bool value) { AudioManager::SetMute(!value); }

GameSound* Audio::PlayClip(const AudioGroupPtr& group, float vol, float pitch, bool) {
    if (!group || group->clipList.empty()) return nullptr;
    // One-off flat sounds are never looped; their carrier goes back on the wall clock, so a paused game still
    // gets it back.
    return Play(group->GetClip(), korvel::Vector3(0.0f), group->mixerAttach, group->volume * vol, 0.0f,
                group->pitch * pitch, false, false);
}

GameSound* Audio::PlayClip(const korvel::AudioClipPtr& clip, const korvel::AudioMixerGroupPtr& mixerGroup, float vol,
                           float pitch, bool) {
    // There is no group to scale by, so volume and pitch pass through as given. The spatial blend
    // of 0 makes the sound flat, whatever its position.
    return Play(clip, korvel::Vector3(0.0f), mixerGroup, vol, 0.0f, pitch, false, false);
}

GameSound* Audio::PlayClipAt(const AudioGroupPtr& group, const korvel::Vector3& pos, float vol, float spacBl,
                             float pitch, bool useTimeScale, bool loop) {
    // An empty group is a quiet no-op here; passed on, its null clip would make Play log a
    // warning.
    if (!group || group->clipList.empty()) return nullptr;
    // The factors multiply: a group volume of 0.5 with a requested 0.8 plays at 0.4.
    return Play(group->GetClip(), pos, group->mixerAttach, group->volume * vol, spacBl, group->pitch * pitch,
                useTimeScale, loop);
}

GameSound* Audio::PlayClipAt(const korvel::AudioClipPtr& clip, const korvel::Vector3& pos,
                             const korvel::AudioMixerGroupPtr& mixerGroup, float vol, float spacBl, float pitch,
                             bool useTimeScale, bool loop) {
    return Play(clip, pos, mixerGroup, vol, spacBl, pitch, useTimeScale, loop);
}

GameSound* Audio::Play(const korvel::AudioClipPtr& clip, const korvel::Vector3& pos,
                       const korvel::AudioMixerGroupPtr& mixerGroup, float vol, float spacBl, float pitch,
                       bool useTimeScale, bool loop) {
    if (!clip) {
        korvel::Log::Warning("Audio clip was not played, because it does not exist!");
        return nullptr;
    }
    ObjectPooling* pool = ObjectPooling::Instance.Get();
    if (!pool) {
        korvel::Log::Error("Object Pooling script is not present in the scene!");
        return nullptr;
    }
    GameSound::AudioSettings sound;
    sound.pitch = pitch;
    sound.audioClip = clip;
    // Position, blend, looping, clip and pitch travel in the settings. Volume and mixer output are
    // not part of them, so they are set on the emitter below, before it starts.
    AudioPooledObject* carrier =
        pool->GetAudioObject(AudioPooledObject::PooledObjectAudioSettings(pos, true, spacBl, loop, sound));
    GameSound* player = carrier->gameSound.Get();
    korvel::AudioSource* emitter = player ? player->source.Get() : nullptr;
    if (!emitter) return nullptr;
    emitter->volume = vol;
    // The caller's mixer group wins; the manager's master group is the fallback.
    if (mixerGroup) {
        emitter->outputAudioMixerGroup = mixerGroup;
    } else if (AudioManager* manager = AudioManager::instance.Get()) {
        emitter->outputAudioMixerGroup = manager->masterAudioMixerGroup;
    }
    carrier->Play();
    // Follows the start directly, because the delay until the return is the clip's length counted
    // from this call. A looping carrier is not booked at all.
    carrier->ReturnAfterUsed(useTimeScale);
    NotePlayed(*clip);
    return player;
}

void Audio::NotePlayed(const korvel::AudioClip& clip) {
    korvel::Log::Debug("Sound ", clip.name(), " at ", korvel::Time::timeAsDouble, " s");
}

}  // namespace dashvale
