#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvel {

class AudioDevice;

/// 16-bit PCM sound made in memory, shared by every source that plays it. Immutable once made; a device
/// uploads it the first time it is played there.
class AudioClip {
public:
    /// `samples` holds `channels` interleaved values per frame.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<std::int16_t> samples, int channels,
                                                   int frequency);
    /// A clip that only keeps time: as long as `frameCount` frames, with no samples to play. For a run with
    /// no sound output at all, where the length is all anyone reads.
    static std::shared_ptr<const AudioClip> CreateSilent(std::string name, int frameCount, int channels, int frequency);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  ///< frames per second
    int frameCount() const { return frameCount_; }
    float length() const { return static_cast<float>(frameCount()) / static_cast<float>(frequency_); }  ///< s
    const std::vector<std::int16_t>& samples() const { return samples_; }  ///< empty for a silent clip

private:
    friend class AudioDevice;
    AudioClip(std::string name, std::vector<std::int16_t> samples, int frameCount, int channels, int frequency);

    std::string name_;
    std::vector<std::int16_t> samples_;
    int frameCount_;
    int channels_;
    int frequency_;
    mutable std::vector<AudioDevice*> uploadedTo_;  ///< devices holding a copy, told when the clip goes
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace korvel
