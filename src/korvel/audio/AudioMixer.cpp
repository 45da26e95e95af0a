/*
 * Keeps volumes in decibels and turns them into linear gains multiplied along a chain of parent
 * groups. Each group shares ownership of its parent, so a chain stays alive while a source holds
 * its lowest group. Named parameters set and read those same group volumes.
 */
#include "korvel/audio/AudioMixer.h"

#include <cmath>

namespace korvel {
namespace {

constexpr float kSilentDecibels = -80.0f;

}  // namespace

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

void AudioMixerGroup::SetVolume(float decibels) {
    volume_ = decibels;
    // Twenty decibels are a factor of ten in amplitude: −20 dB gives 0.1.
    ownGain_ = std::pow(10.0f, decibels / 20.0f);
}

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group; group = group->parent_.get()) {
        // Ends the walk with a true zero; −80 dB would otherwise still let 0.0001 of the amplitude
        // through.
        if (group->volume_ <= kSilentDecibels) return 0.0f;
        gain *= group->ownGain_;
    }
    return gain;
}

AudioMixer::AudioMixer(std::string masterName)
    : master_(std::make_shared<AudioMixerGroup>(std::move(masterName), nullptr)) {
    groups_.push_back(master_);
}

AudioMixerGroupPtr AudioMixer::CreateGroup(std::string name, AudioMixerGroupPtr parent) {
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), parent ? std::move(parent) : master_);
    groups_.push_back(group);
    return group;
}

AudioMixerGroupPtr AudioMixer::FindGroup(std::string_view name) const {
    for (const AudioMixerGroupPtr& group : groups_) {
        // With duplicate names the group created first wins.
        if (group->name() == name) return group;
    }
    return nullptr;
}

void AudioMixer::ExposeParameter(std::string name, AudioMixerGroupPtr group) {
    // A name already in use is rebound to the new group.
    parameters_[std::move(name)] = std::move(group);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second->SetVolume(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    value = it->second->volume();
    return true;
}

}  // namespace korvel
