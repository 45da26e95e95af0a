#pragma once

#include "korvel/audio/AudioClip.h"
#include "korvel/audio/AudioMixer.h"
#include "korvel/core/Component.h"
#include "korvel/math/Math.h"

namespace korvel {

struct ListenerPose;

/// Plays one clip at a time, flat or from its object's position, through a mixer group. Settings are plain
/// fields, read every frame while it plays. Without a sound device it still keeps its playing state and
/// playback time, so game code behaves the same with sound or without.
class AudioSource final : public Component {
public:
    enum class RolloffMode {
        Logarithmic,  ///< full volume up to `minDistance`, then minDistance / distance, held from `maxDistance` on
        Linear,       ///< full volume up to `minDistance`, falling to silence at `maxDistance`
    };

    AudioSource() = default;
    AudioSource(const AudioSource& other);  ///< settings only: a copy starts silent

    AudioClipPtr clip;
    AudioMixerGroupPtr outputAudioMixerGroup;  ///< none: straight to the output
    float volume = 1.0f;  ///< 0..1
    float pitch = 1.0f;   ///< playback speed factor; 0 holds the sound still
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  ///< play whenever the component becomes active
    float spatialBlend = 0.0f;  ///< 0 = flat, 1 = from the object's position
    float minDistance = 1.0f;    ///< units
    float maxDistance = 500.0f;  ///< units
    RolloffMode rolloffMode = RolloffMode::Logarithmic;

    /// Starts `clip` from its beginning, cutting off whatever was playing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;  ///< false once a clip that does not loop has ended, and while paused
    /// Started and not yet ended or stopped (playing or paused); the sound frame leaves any other source be.
    bool isStarted() const { return active_; }
    float time() const;      ///< s into the clip
    /// Playing, but shut out by a mixer group's voice limit at the last sound frame (it fades out, then keeps
    /// time silently).
    bool isVirtual() const { return active_ && limitSettled_ && !withinLimits_; }
    void SetTime(float seconds);

    /// Distance factor of the rolloff, 0..1.
    float DistanceAttenuation(float distance) const;
    /// How loud it reaches the listener, 0..1: volume, rolloff and mixer groups, before any voice limit.
    float Audibility(const ListenerPose& listener) const;

    /// s over which a source that a voice limit lets in or shuts out fades in or out, so the swap never clicks.
    static constexpr float VOICE_LIMIT_FADE = 0.15f;

    void OnEnable() override;
    void OnDisable() override;

    /// The audio system's frame: keep time, push the settings to the voice, free it once the clip ends.
    /// `withinVoiceLimits`: no mixer group's voice limit shuts it out this frame.
    void Refresh(const ListenerPose& listener, float realDeltaSeconds, bool withinVoiceLimits = true);

private:
    class AudioSystem* System() const;
    void ReleaseVoice();
    void PushToVoice(const ListenerPose& listener);
    void FollowVoiceLimits(bool within, float realDeltaSeconds);

    AudioClipPtr playing_;  ///< the clip started by the last Play
    double time_ = 0.0;     ///< s, kept for every playing source, with or without a voice
    bool active_ = false;   ///< started and not yet ended or stopped
    bool paused_ = false;
    unsigned voice_ = 0;    ///< the OpenAL source while one is playing this
    float limitGain_ = 1.0f;     ///< 0..1, fading with what the voice limits allow
    bool withinLimits_ = true;   ///< what the voice limits said at the last sound frame
    bool limitSettled_ = false;  ///< false from Play until the first frame says whether the limits let it in
};

}  // namespace korvel
