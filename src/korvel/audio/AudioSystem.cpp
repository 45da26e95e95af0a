#include "korvel/audio/AudioSystem.h"

#include <algorithm>

#include "korvel/audio/AudioDevice.h"
#include "korvel/audio/AudioListener.h"
#include "korvel/audio/AudioSource.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"

namespace korvel {

AudioSystem::AudioSystem(Engine& engine, const AudioOptions& options)
    : PerEngine(engine, this), engine_(engine), mixedUntil_(Time::unscaledTimeAsDouble) {
    if (options.output != AudioOutput::None) device_ = AudioDevice::Open(options);
    switch (output()) {
        case AudioOutput::Device: Log::Info("Sound plays on '", device_->name(), "'"); break;
        case AudioOutput::Silent: Log::Info("No sound device: the game runs silent"); break;
        case AudioOutput::WaveFile: Log::Info("Sound is recorded on the game clock to ", options.waveFile); break;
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
        startedStale_ = true;
    }
}

void AudioSystem::Remove(AudioSource& source) {
    if (std::erase(sources_, source.GetObjectId()) > 0) startedStale_ = true;
}

void AudioSystem::Add(AudioListener& listener) {
    std::erase(listeners_, listener.GetObjectId());
    listeners_.push_back(listener.GetObjectId());
}

void AudioSystem::Remove(AudioListener& listener) { std::erase(listeners_, listener.GetObjectId()); }

std::vector<AudioSystem::Contender>& AudioSystem::ContendersOf(const AudioMixerGroup* group) {
    for (std::size_t i = 0; i < limitedGroupCount_; ++i) {
        if (limitedGroups_[i].group == group) return limitedGroups_[i].contenders;
    }
    if (limitedGroupCount_ == limitedGroups_.size()) limitedGroups_.emplace_back();
    LimitedGroup& added = limitedGroups_[limitedGroupCount_++];
    added.group = group;
    added.contenders.clear();
    return added.contenders;
}

void AudioSystem::ApplyVoiceLimits(const ListenerPose& pose) {
    withinLimits_.assign(frameSources_.size(), 1);
    limitedGroupCount_ = 0;
    constexpr float UNMEASURED = -1.0f;
    for (std::size_t i = 0; i < frameSources_.size(); ++i) {
        const AudioSource& source = *frameSources_[i];
        if (!source.isPlaying()) continue;  // a stopped or paused source holds no place
        for (const AudioMixerGroup* group = source.outputAudioMixerGroup.get(); group; group = group->parent().get()) {
            if (group->voiceLimit() > 0) ContendersOf(group).push_back(Contender{UNMEASURED, i});
        }
    }
    for (std::size_t g = 0; g < limitedGroupCount_; ++g) {
        const LimitedGroup& limited = limitedGroups_[g];
        std::vector<Contender>& contenders = limitedGroups_[g].contenders;
        const auto limit = static_cast<std::size_t>(limited.group->voiceLimit());
        if (contenders.size() <= limit) continue;
        // Only a crowded group needs to know how loud its sources are.
        for (Contender& contender : contenders) contender.audibility = frameSources_[contender.index]->Audibility(pose);
        // Loudest first; ties go to the source that came first, so the choice holds still from frame to frame.
        // A group holds a handful: sorted in place, by insertion, with nothing allocated.
        for (std::size_t i = 1; i < contenders.size(); ++i) {
            const Contender moving = contenders[i];
            std::size_t at = i;
            for (; at > 0 && moving.audibility > contenders[at - 1].audibility; --at) contenders[at] = contenders[at - 1];
            contenders[at] = moving;
        }
        for (std::size_t rank = limit; rank < contenders.size(); ++rank) withinLimits_[contenders[rank].index] = 0;
    }
}

void AudioSystem::Render() {
    ListenerPose& pose = listener_;
    pose = ListenerPose{};
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
        if (auto* listener = static_cast<AudioListener*>(ObjectRegistry::Resolve(*it))) {
            pose = ListenerPose{listener->transform()->position(), listener->transform()->rotation()};
            break;
        }
    }
    if (startedStale_) {
        startedStale_ = false;
        started_.clear();
        for (ObjectId id : sources_) {
            // One not started has nothing to keep time for and holds no place under a voice limit.
            const auto* source = static_cast<const AudioSource*>(ObjectRegistry::Resolve(id));
            if (source && source->isStarted()) started_.push_back(id);
        }
    }
    frameSources_.clear();
    for (ObjectId id : started_) {
        auto* source = static_cast<AudioSource*>(ObjectRegistry::Resolve(id));
        if (source && source->isStarted()) frameSources_.push_back(source);
    }
    ApplyVoiceLimits(pose);
    const bool away = pauseWhenAway && Input::Of(engine_).isAway();
    if (away != paused_) {
        paused_ = away;
        if (device_) device_->SetPaused(away);
        Log::Info(away ? "Sound paused while the player is away" : "Sound resumed");
    }
    // Sound runs on the unscaled clock: a paused game (time scale 0) still finishes its menu sounds. Only
    // the player being away holds it.
    const float dt = paused_ ? 0.0f : Time::unscaledDeltaTime;
    for (std::size_t i = 0; i < frameSources_.size(); ++i) frameSources_[i]->Refresh(pose, dt, withinLimits_[i] != 0);
    // A recording mixes this frame's sound now, with every source as the frame left it. The running double
    // clock, not the frame's float step, so a long run's recording keeps to the sample.
    const double now = Time::unscaledTimeAsDouble;
    if (device_ && now > mixedUntil_ && !paused_) device_->AdvanceClock(now - mixedUntil_);
    mixedUntil_ = std::max(mixedUntil_, now);
}

}  // namespace korvel
