#include "korvel/audio/AudioClip.h"

#include <algorithm>

#include "korvel/audio/AudioDevice.h"

namespace korvel {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int channels,
                                                   int frequency) {
    channels = std::clamp(channels, 1, 2);
    samples.resize(samples.size() / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels));
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, std::max(frequency, 1)));
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

AudioClip::~AudioClip() {
    for (AudioDevice* device : std::vector<AudioDevice*>(uploadedTo_)) device->ForgetClip(*this);
}

}  // namespace korvel
