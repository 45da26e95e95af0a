#pragma once

#include "korvel/audio/AudioMixer.h"
#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace dashvale {

/// The master volume switch on the game's mixer.
class AudioManager final : public korvel::Component {
public:
    static constexpr float MIN_VOLUME_BOUND = -80.0f;  ///< dB, muted
    static constexpr float MAX_VOLUME_BOUND = 0.0f;    ///< dB, full volume
    static constexpr const char* VOLUME_PARAMETER_NAME = "Volume";

    static inline korvel::Ref<AudioManager> instance;  ///< the scene's manager
    static inline bool mute = false;  ///< for the whole run, across scene loads

    korvel::AudioMixerPtr masterAudioMixer;
    korvel::AudioMixerGroupPtr masterAudioMixerGroup;  ///< where a sound goes whose group names none

    static bool Mute() { return mute; }
    /// Stores the switch and sets the volume to 0 (muted) or 1.
    static void SetMute(bool value);
    /// The master "Volume" parameter to lerp(−80, 0, volume) dB.
    static void SetVolume(float volume);

    /// Registers as the instance and applies the run's mute switch to this scene's mixer, which starts at full
    /// volume after every scene load; again on the first frame, for a mixer given after creation.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace dashvale
