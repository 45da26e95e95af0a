#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

/// A gain stage: its own volume in decibels times every stage above it, up to the mixer's master.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    float volume() const { return volume_; }  ///< dB
    void SetVolume(float decibels);
    /// Linear gain of the whole chain; at or below −80 dB a stage is silent.
    float EffectiveGain() const;

    /// At most this many of the sources playing through this group (or a group under it) are heard at once:
    /// the loudest at the listener. The others play on silently and come back once they are among the loudest
    /// again. 0: no limit.
    int voiceLimit() const { return voiceLimit_; }
    void SetVoiceLimit(int voices) { voiceLimit_ = voices > 0 ? voices : 0; }

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volume_ = 0.0f;
    float ownGain_ = 1.0f;  ///< linear gain of `volume_` alone, worked out when it is set: sources ask every frame
    int voiceLimit_ = 0;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

/// A tree of mixer groups under one master, with named parameters that stand for group volumes (the game
/// turns its master "Volume" this way).
class AudioMixer {
public:
    explicit AudioMixer(std::string masterName = "Master");

    const AudioMixerGroupPtr& master() const { return master_; }
    /// A new group under `parent` (the master when none is given).
    AudioMixerGroupPtr CreateGroup(std::string name, AudioMixerGroupPtr parent = nullptr);
    AudioMixerGroupPtr FindGroup(std::string_view name) const;

    /// Exposes `group`'s volume (dB) as a parameter named `name`.
    void ExposeParameter(std::string name, AudioMixerGroupPtr group);
    /// False when no parameter has that name.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;

private:
    AudioMixerGroupPtr master_;
    std::vector<AudioMixerGroupPtr> groups_;
    std::map<std::string, AudioMixerGroupPtr, std::less<>> parameters_;
};

using AudioMixerPtr = std::shared_ptr<AudioMixer>;

}  // namespace korvel
