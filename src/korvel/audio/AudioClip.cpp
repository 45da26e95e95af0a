/*
 * Builds clips whose channel count is 1 or 2 and whose frequency is at least 1, so the length
 * division has a nonzero divisor, and takes a dying clip off the devices that hold its buffer.
 */
#include "korvel/audio/AudioClip.h"

#include <algorithm>

#include "korvel/audio/AudioDevice.h"

namespace korvel {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int channels,
                                                   int frequency) {
    channels = std::clamp(channels, 1, 2);
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    // Drops a trailing partial frame: 7 stereo samples give 3 frames and keep 6 values.
    samples.resize(frames * static_cast<std::size_t>(channels));
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), static_cast<int>(frames),
                                                          channels, std::max(frequency, 1)));
}

std::shared_ptr<const AudioClip> AudioClip::CreateSilent(std::string name, int frameCount, int channels, int frequency) {
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), {}, std::max(frameCount, 0),
                                                          std::clamp(channels, 1, 2), std::max(frequency, 1)));
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int frameCount, int channels, int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frameCount_(frameCount),
      channels_(channels),
      frequency_(frequency) {}

AudioClip::~AudioClip() {
    // Walks a copy, because ForgetClip erases the device from uploadedTo_ and would invalidate the
    // iteration.
    for (AudioDevice* device : std::vector<AudioDevice*>(uploadedTo_)) device->ForgetClip(*this);
}

}  // namespace korvel
