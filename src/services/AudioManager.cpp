/*
 * Holds the run's mute switch and writes it as a decibel level to the mixer of the manager
 * registered for the scene.
 */
#include "services/AudioManager.h"

#include "korvel/math/Math.h"

namespace dashvale {

void AudioManager::SetMute(bool value) {
    mute = value;
    SetVolume(value ? 0.0f : 1.0f);
}

void AudioManager::SetVolume(float volume) {
    AudioManager* manager = instance.Get();
    // Without a manager the static switch alone is kept, and the next Awake applies it.
    if (!manager || !manager->masterAudioMixer) return;
    // The blend is linear in decibels: 0 gives −80 dB, 0.5 gives −40 dB and 1 gives 0 dB.
    manager->masterAudioMixer->SetFloat(VOLUME_PARAMETER_NAME,
                                        korvel::math::Lerp(MIN_VOLUME_BOUND, MAX_VOLUME_BOUND, volume));
}

void AudioManager::Awake() {
    instance = this;
    SetVolume(mute ? 0.0f : 1.0f);
}

void AudioManager::Start() { SetVolume(mute ? 0.0f : 1.0f); }

void AudioManager::OnDestroy() {
    // A manager that registered later must stay registered when an earlier one is destroyed.
    if (instance == this) instance = nullptr;
}

}  // namespace dashvale
