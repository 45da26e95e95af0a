/*
 * Runs a source's playback on two tracks: its own clock and flags, and an OpenAL voice when the
 * device can give one. Play sets the state first and then tries for a voice, so a failure on the
 * way leaves a source that only keeps time. Refresh moves the clock, applies the voice limits,
 * notices the end and sends the current settings to the voice. While a voice is held, its OpenAL
 * state and offset answer isPlaying and time; otherwise the fields do.
 */
#include "korvel/audio/AudioSource.h"

#include <AL/al.h>

#include <cmath>

#include "korvel/audio/AudioDevice.h"
#include "korvel/audio/AudioSystem.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"

namespace korvel {

// Playback fields keep their defaults, so a copy does not share the original's voice and cannot
// release it.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      outputAudioMixerGroup(other.outputAudioMixerGroup),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      spatialBlend(other.spatialBlend),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      rolloffMode(other.rolloffMode) {}

AudioSystem* AudioSource::System() const { return gameObject() ? AudioSystem::Of(engine()) : nullptr; }

void AudioSource::OnEnable() {
    if (AudioSystem* system = System()) system->Add(*this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* system = System()) system->Remove(*this);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    // Comes before the clip check, so Play without a clip still ends the previous sound.
    Stop();
    if (!clip) return;
    // Shared ownership keeps the clip, and so its uploaded buffer, alive even if `clip` is
    // reassigned during playback.
    playing_ = clip;
    time_ = 0.0;
    active_ = true;
    // Silent until the next sound frame says whether the voice limits let it in: one shut out then never
    // blips, one let in starts at full volume.
    limitSettled_ = false;
    AudioSystem* system = System();
    if (system) system->SourceStartedOrStopped();
    AudioDevice* device = system ? system->device() : nullptr;
    if (!device) return;
    const unsigned buffer = device->BufferFor(*clip);
    if (buffer == 0) return;
    voice_ = device->AcquireVoice();
    if (voice_ == 0) return;  // out of voices: this one keeps time silently
    // AcquireVoice has made the device's context current, which the direct OpenAL calls from here
    // on rely on.
    alSourcei(voice_, AL_BUFFER, static_cast<ALint>(buffer));
    // A pooled voice still has its last user's settings, so they are replaced before it starts.
    PushToVoice(system->listener());
    alSourcePlay(voice_);
}

void AudioSource::Stop() {
    ReleaseVoice();
    if (active_) {
        active_ = false;
        if (AudioSystem* system = System()) system->SourceStartedOrStopped();
    }
    paused_ = false;
    time_ = 0.0;
}

void AudioSource::Pause() {
    if (!active_ || paused_) return;
    paused_ = true;
    if (voice_) {
        System()->device()->MakeCurrent();
        alSourcePause(voice_);
    }
}

void AudioSource::UnPause() {
    if (!active_ || !paused_) return;
    paused_ = false;
    if (voice_) {
        System()->device()->MakeCurrent();
        alSourcePlay(voice_);
    }
}

bool AudioSource::isPlaying() const {
    if (voice_) {
        System()->device()->MakeCurrent();
        ALint state = AL_STOPPED;
        alGetSourcei(voice_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    // A source without a voice goes by its flags until Refresh finds that its clock has run out.
    return active_ && !paused_;
}

float AudioSource::time() const {
    if (voice_) {
        System()->device()->MakeCurrent();
        ALfloat seconds = 0.0f;
        alGetSourcef(voice_, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    return static_cast<float>(time_);
}

void AudioSource::SetTime(float seconds) {
    time_ = std::max(seconds, 0.0f);
    if (voice_) {
        System()->device()->MakeCurrent();
        alSourcef(voice_, AL_SEC_OFFSET, static_cast<ALfloat>(time_));
    }
}

float AudioSource::DistanceAttenuation(float distance) const {
    // The floor keeps the logarithmic division away from zero. With distances 1 and 500, a source
    // 4 units away gets 0.25 and one beyond 500 stays at 0.002; linear from 1 to 5 gives 0.75 at 2
    // units.
    const float nearest = std::max(minDistance, 1e-3f);
    const float farthest = std::max(maxDistance, nearest);
    if (distance <= nearest) return 1.0f;
    if (rolloffMode == RolloffMode::Linear) {
        return farthest > nearest ? math::Clamp01(1.0f - (distance - nearest) / (farthest - nearest)) : 0.0f;
    }
    return nearest / std::min(distance, farthest);
}

float AudioSource::Audibility(const ListenerPose& listener) const {
    if (mute) return 0.0f;
    const float distance = glm::length(transform()->position() - listener.position);
    // The blend decides how much distance counts: volume 0.8, attenuation 0.25 and blend 0.5 give
    // 0.8 × 0.625 = 0.5. The limit fade stays out, since the voice limits rank by this value and a
    // faded source would otherwise rank too low to return.
    float gain = math::Clamp01(volume) * math::Lerp(1.0f, DistanceAttenuation(distance), math::Clamp01(spatialBlend));
    if (outputAudioMixerGroup) gain *= outputAudioMixerGroup->EffectiveGain();
    return gain;
}

void AudioSource::FollowVoiceLimits(bool within, float realDeltaSeconds) {
    withinLimits_ = within;
    const float target = within ? 1.0f : 0.0f;
    if (!limitSettled_) {
        // The first verdict after Play is taken at once, without a fade.
        limitGain_ = target;
        limitSettled_ = true;
        return;
    }
    // A frame of 0.03 s moves the gain by 0.2, so a full swap takes five such frames.
    limitGain_ = math::MoveTowards(limitGain_, target, std::max(realDeltaSeconds, 0.0f) / VOICE_LIMIT_FADE);
}

void AudioSource::Refresh(const ListenerPose& listener, float realDeltaSeconds, bool withinVoiceLimits) {
    if (!active_) return;
    FollowVoiceLimits(withinVoiceLimits, realDeltaSeconds);
    if (!paused_ && playing_) {
        // Negative pitch counts as 0 here and in PushToVoice, so clock and voice agree.
        time_ += static_cast<double>(realDeltaSeconds) * std::max(pitch, 0.0f);
        const double length = playing_->length();
        if (time_ >= length) {
            if (loop && length > 0.0) {
                // Keeps the overshoot: 5.5 s into a 2 s loop becomes 1.5 s. The length check
                // avoids a modulo by zero.
                time_ = std::fmod(time_, length);
            } else if (!voice_) {
                // Only a source without a voice ends by this clock; with one, OpenAL's state below
                // decides, so the tail is not cut off.
                Stop();
                return;
            }
        }
    }
    if (!voice_) return;
    System()->device()->MakeCurrent();
    ALint state = AL_PLAYING;
    alGetSourcei(voice_, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
        Stop();
        return;
    }
    PushToVoice(listener);
}

// Needs a held voice and the device's context current; both callers see to that.
void AudioSource::PushToVoice(const ListenerPose& listener) {
    const float blend = math::Clamp01(spatialBlend);
    // Turns the world offset into the listener's own axes.
    const Vector3 offset = glm::inverse(listener.rotation) * (transform()->position() - listener.position);
    const float distance = glm::length(offset);
    const float gain = limitSettled_ ? Audibility(listener) * limitGain_ : 0.0f;

    // A flat sound sits straight above the listener, which pans it to the middle; a positional one sits in its
    // own direction; a blend lies between the two.
    const Vector3 up(0.0f, 1.0f, 0.0f);
    const Vector3 towards = distance > 1e-4f ? offset / distance : up;
    Vector3 direction = glm::mix(up, towards, blend);
    // The blend can cancel out: a source straight below at blend 0.5 gives a zero vector, which
    // cannot be normalized. Only direction is sent, as distance is already in the gain.
    direction = glm::length(direction) > 1e-4f ? glm::normalize(direction) : up;

    alSourcef(voice_, AL_GAIN, gain);
    alSourcef(voice_, AL_PITCH, std::max(pitch, 0.0f));
    alSourcei(voice_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSource3f(voice_, AL_POSITION, direction.x, direction.y, -direction.z);  // OpenAL looks down −z
}

void AudioSource::ReleaseVoice() {
    if (!voice_) return;
    if (AudioSystem* system = System(); system && system->device()) system->device()->ReleaseVoice(voice_);
    // Cleared even when no device is left to take the voice back, so later calls do not use a
    // stale id.
    voice_ = 0;
}

}  // namespace korvel
