#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvel/app/PerEngine.h"
#include "korvel/audio/AudioListener.h"
#include "korvel/audio/AudioOutput.h"
#include "korvel/core/FrameSystem.h"
#include "korvel/core/Object.h"

namespace korvel {

class AudioDevice;
class AudioListener;
class AudioMixerGroup;
class AudioSource;
class Engine;

/// The sound of one engine, on OpenAL Soft. After the frame's `LateUpdate`s it places every playing source
/// around the listener and hands its volume and pitch to OpenAL; a recording then mixes the frame's length of
/// sound. When no device opens (or with `AudioOutput::None`) the game runs silent and the sources keep their
/// state by themselves.
///
/// While the player is away (the window lost the keyboard or is minimised, as a phone app sent to the
/// background) the whole mix holds still and every source keeps its place, so the music picks up where it
/// stopped on the way back.
///
/// The app owns it and creates it after the engine; `AudioSystem::Of(engine)` finds it.
class AudioSystem final : public FrameSystem, public PerEngine<AudioSystem> {
public:
    explicit AudioSystem(Engine& engine, const AudioOptions& options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// What the sound goes to: `None` when no device opened.
    AudioOutput output() const;
    std::string deviceName() const;
    AudioDevice* device() const { return device_.get(); }

    void Render() override;

    bool pauseWhenAway = true;
    /// The mix is held (the player is away).
    bool paused() const { return paused_; }

    /// For the components, as they are enabled and disabled.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);
    std::size_t sourceCount() const { return sources_.size(); }
    /// For the sources, when one starts or stops: the sound frame asks again which are started.
    void SourceStartedOrStopped() { startedStale_ = true; }
    /// Where the listener stood at the last frame.
    const ListenerPose& listener() const { return listener_; }

private:
    /// Which of this frame's sources the mixer groups' voice limits let be heard (`withinLimits_`).
    void ApplyVoiceLimits(const ListenerPose& pose);

    struct Contender {
        float audibility;
        std::size_t index;  ///< into `frameSources_`
    };
    struct LimitedGroup {
        const AudioMixerGroup* group = nullptr;
        std::vector<Contender> contenders;
    };
    /// The working list of `group`, taken from the kept ones so a frame allocates nothing.
    std::vector<Contender>& ContendersOf(const AudioMixerGroup* group);

    Engine& engine_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<ObjectId> sources_;
    // The started ones among `sources_`, in the same order, asked again only after one was added, removed,
    // started or stopped: a race holds hundreds of sources (every coin has one) and only a few ever play.
    std::vector<ObjectId> started_;
    bool startedStale_ = true;
    std::vector<ObjectId> listeners_;
    ListenerPose listener_;
    double mixedUntil_;  ///< s of the unscaled clock whose sound a recording has mixed
    bool paused_ = false;
    // The frame's working lists: the started sources, whether each may be heard, and who competes in each
    // group with a voice limit (the groups are forgotten every frame, as a scene load brings a new mixer; only
    // the lists' room is kept).
    std::vector<AudioSource*> frameSources_;
    std::vector<char> withinLimits_;
    std::vector<LimitedGroup> limitedGroups_;
    std::size_t limitedGroupCount_ = 0;
};

}  // namespace korvel
