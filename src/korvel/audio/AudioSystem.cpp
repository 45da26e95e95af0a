#include "korvel/audio/AudioSystem.h"

#include <algorithm>

#include "korvel/audio/AudioDevice.h"
#include "korvel/audio/AudioListener.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"

namespace korvel {

AudioSystem::AudioSystem(Engine& engine, const AudioOptions& options)
    : PerEngine(engine, this), engine_(engine) {
    if (options.output != AudioOutput::None) device_ = AudioDevice::Open(options);
    switch (output()) {
        case AudioOutput::Device: Log::Info("Sound plays on '", device_->name(), "'"); break;
        case AudioOutput::Silent: Log::Info("No sound device: the game runs silent"); break;
        case AudioOutput::WaveFile: Log::Info("Sound is recorded to ", options.waveFile); break;
        case AudioOutput::None: Log::Info("Sound is off"); break;
    }
    engine_.AddSystem(this);
}

AudioSystem::~AudioSystem() {
    engine_.RemoveSystem(this);
    // Sources outlive the system in a shutting-down scene: take their voices before the device goes.
    for (ObjectId id : std::vector<ObjectId>(sources_)) {
        if (auto* source = static_cast<AudioSource*>(ObjectRegistry::Resolve(id))) source->Stop();
    }
}

AudioOutput AudioSystem::output() const { return device_ ? device_->output() : AudioOutput::None; }

std::string AudioSystem::deviceName() const { return device_ ? device_->name() : std::string(); }

void AudioSystem::Add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), source.GetObjectId()) == sources_.end()) {
        sources_.push_back(source.GetObjectId());
    }
}

void AudioSystem::Remove(AudioSource& source) { std::erase(sources_, source.GetObjectId()); }

void AudioSystem::Add(AudioListener& listener) {
    std::erase(listeners_, listener.GetObjectId());
    listeners_.push_back(listener.GetObjectId());
}

void AudioSystem::Remove(AudioListener& listener) { std::erase(listeners_, listener.GetObjectId()); }

void AudioSystem::Render() {
    ListenerPose& pose = listener_;
    pose = ListenerPose{};
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
        if (auto* listener = static_cast<AudioListener*>(ObjectRegistry::Resolve(*it))) {
            pose = ListenerPose{listener->transform()->position(), listener->transform()->rotation()};
            break;
        }
    }
    // Sound runs on the wall clock: a paused game (time scale 0) still finishes its menu sounds.
    const float dt = Time::unscaledDeltaTime;
    for (ObjectId id : std::vector<ObjectId>(sources_)) {
        if (auto* source = static_cast<AudioSource*>(ObjectRegistry::Resolve(id))) source->Refresh(pose, dt);
    }
}

}  // namespace korvel
