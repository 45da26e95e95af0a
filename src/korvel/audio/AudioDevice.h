#pragma once

// The OpenAL side of the sound module. Only the module's own sources include this.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "korvel/audio/AudioOutput.h"

namespace korvel {

class AudioClip;
class GameClockRecorder;

/// One OpenAL Soft device with its context, the clips uploaded to it and a pool of voices (OpenAL sources).
class AudioDevice {
public:
    /// Null when no device opens; the reason is logged. OpenAL Soft picks its playing back-end once per
    /// process, at its first use, so the first output asked for decides what later ones can get; recording
    /// (a loopback device) is open to every process.
    static std::unique_ptr<AudioDevice> Open(const AudioOptions& options);

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    const std::string& name() const { return name_; }
    AudioOutput output() const { return output_; }

    /// An OpenAL source, or 0 when the device has none left (the sound is then skipped).
    unsigned AcquireVoice();
    void ReleaseVoice(unsigned voice);
    /// The OpenAL buffer holding the clip, uploaded on first use; 0 if the upload failed.
    unsigned BufferFor(const AudioClip& clip);
    void ForgetClip(const AudioClip& clip);
    void MakeCurrent() const;

    /// Holds every voice where it is (the whole mix stops) or lets them go on. A recording simply mixes
    /// nothing while paused.
    void SetPaused(bool paused);

    /// The clock moved on by `seconds`: a recording device mixes and writes that much sound. A playing device
    /// mixes on its own, in real time, and ignores this.
    void AdvanceClock(double seconds);

private:
    AudioDevice(void* device, void* context, std::string name, AudioOutput output,
                std::unique_ptr<GameClockRecorder> recorder);
    /// Gives an opened device its context; null (logged, device closed) when that fails.
    static std::unique_ptr<AudioDevice> WithContext(void* device, const int* attributes, AudioOutput output,
                                                    std::unique_ptr<GameClockRecorder> recorder);

    void* device_;
    void* context_;
    std::string name_;
    AudioOutput output_;
    std::unique_ptr<GameClockRecorder> recorder_;  ///< for `AudioOutput::WaveFile`
    std::vector<unsigned> idleVoices_;
    std::vector<unsigned> allVoices_;
    std::unordered_map<const AudioClip*, unsigned> buffers_;
};

}  // namespace korvel
