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
class AudioSource;
class Engine;

/// The sound of one engine, on OpenAL Soft. After the frame's `LateUpdate`s it places every playing source
/// around the listener and hands its volume and pitch to OpenAL. When no device opens (or with
/// `AudioOutput::None`) the game runs silent and the sources keep their state by themselves.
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

    /// For the components, as they are enabled and disabled.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);
    std::size_t sourceCount() const { return sources_.size(); }
    /// Where the listener stood at the last frame.
    const ListenerPose& listener() const { return listener_; }

private:
    Engine& engine_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<ObjectId> sources_;
    std::vector<ObjectId> listeners_;
    ListenerPose listener_;
};

}  // namespace korvel
