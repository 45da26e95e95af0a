#include "korvel/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "korvel/audio/AudioClip.h"
#include "korvel/audio/GameClockRecorder.h"
#include "korvel/core/Log.h"

namespace korvel {
namespace {

/// Whether this machine seems to have somewhere to play sound. Without one, OpenAL Soft's default
/// back-end (ALSA) fails to open and prints a screenful of errors; asking for `null` up front avoids both.
bool SoundHardwareLikely() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::getenv("PULSE_SERVER")) return true;
    std::error_code ignored;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path folder(runtime);
        if (std::filesystem::exists(folder / "pulse" / "native", ignored) ||
            std::filesystem::exists(folder / "pipewire-0", ignored)) {
            return true;
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;  // a playback device node
    }
    return false;
#else
    return true;
#endif
}

/// The back-end OpenAL Soft was set up for. It reads its settings once per process, at its first call.
std::optional<AudioOutput>& ProcessBackend() {
    static std::optional<AudioOutput> backend;
    return backend;
}

/// Chooses the playing back-end (`Device` or `Silent`) before OpenAL's first use; afterwards keeps to the
/// first choice, which is what OpenAL will give.
AudioOutput PrepareBackend(AudioOutput wanted) {
    std::optional<AudioOutput>& chosen = ProcessBackend();
    if (chosen) return *chosen;
    chosen = wanted;
    if (wanted == AudioOutput::Silent) {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
    } else if (!std::getenv("ALSOFT_DRIVERS") && !SoundHardwareLikely()) {
        // A driver list chosen by the user wins; otherwise go straight to silence where nothing can play.
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        chosen = AudioOutput::Silent;
    }
    return *chosen;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(const AudioOptions& options) {
    switch (options.output) {
        case AudioOutput::None: return nullptr;
        case AudioOutput::WaveFile: {
            // The loopback device needs no back-end, but OpenAL settles its driver list on this first call
            // too: settle it as a later playing device would want it.
            PrepareBackend(AudioOutput::Device);
            std::unique_ptr<GameClockRecorder> recorder = GameClockRecorder::Open(options.waveFile);
            if (!recorder) return nullptr;
            ALCdevice* device = recorder->device();
            const std::vector<int> attributes = recorder->ContextAttributes();
            return WithContext(device, attributes.data(), AudioOutput::WaveFile, std::move(recorder));
        }
        case AudioOutput::Device:
        case AudioOutput::Silent: break;
    }
    const AudioOutput output = PrepareBackend(options.output);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Info("No sound device could be opened; the game runs silent");
        return nullptr;
    }
    return WithContext(device, nullptr, output, nullptr);
}

std::unique_ptr<AudioDevice> AudioDevice::WithContext(void* openedDevice, const int* attributes, AudioOutput output,
                                                      std::unique_ptr<GameClockRecorder> recorder) {
    auto* device = static_cast<ALCdevice*>(openedDevice);
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Error("OpenAL could not create a sound context; the game runs silent");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // Distance and panning are computed by the sources themselves (the engine's rolloff and spatial blend),
    // so OpenAL only places each voice around a listener that stands still at its origin.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    const char* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<AudioDevice>(
        new AudioDevice(device, context, name ? name : "", output, std::move(recorder)));
}

AudioDevice::AudioDevice(void* device, void* context, std::string name, AudioOutput output,
                         std::unique_ptr<GameClockRecorder> recorder)
    : device_(device), context_(context), name_(std::move(name)), output_(output), recorder_(std::move(recorder)) {}

AudioDevice::~AudioDevice() {
    MakeCurrent();
    for (unsigned voice : allVoices_) {
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, 0);
    }
    if (!allVoices_.empty()) alDeleteSources(static_cast<ALsizei>(allVoices_.size()), allVoices_.data());
    for (const auto& [clip, buffer] : buffers_) {
        alDeleteBuffers(1, &buffer);
        std::erase(clip->uploadedTo_, this);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
    recorder_.reset();  // the file's sizes were kept up to date all along; this only closes it
}

void AudioDevice::SetPaused(bool paused) {
    if (recorder_) return;
    auto* device = static_cast<ALCdevice*>(device_);
    if (!alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
        // Without the device switch, each voice is held on its own; new ones wait for the next frame.
        MakeCurrent();
        for (unsigned voice : allVoices_) {
            ALint state = AL_STOPPED;
            alGetSourcei(voice, AL_SOURCE_STATE, &state);
            if (paused && state == AL_PLAYING) alSourcePause(voice);
            if (!paused && state == AL_PAUSED) alSourcePlay(voice);
        }
        return;
    }
    const char* name = paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
    // Both have the same shape: void (ALCdevice*).
    if (auto toggle = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, name))) toggle(device);
}

void AudioDevice::AdvanceClock(double seconds) {
    if (recorder_) recorder_->Advance(seconds);
}

void AudioDevice::MakeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
}

unsigned AudioDevice::AcquireVoice() {
    MakeCurrent();
    if (!idleVoices_.empty()) {
        const unsigned voice = idleVoices_.back();
        idleVoices_.pop_back();
        return voice;
    }
    alGetError();
    ALuint voice = 0;
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Positions are given relative to the listener, already attenuated and panned.
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    allVoices_.push_back(voice);
    return voice;
}

void AudioDevice::ReleaseVoice(unsigned voice) {
    if (voice == 0) return;
    MakeCurrent();
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    idleVoices_.push_back(voice);
}

unsigned AudioDevice::BufferFor(const AudioClip& clip) {
    if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
    MakeCurrent();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip.samples().data(),
                 static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t)), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Error("Sound clip '", clip.name(), "' could not be uploaded");
        return 0;
    }
    buffers_.emplace(&clip, buffer);
    clip.uploadedTo_.push_back(this);
    return buffer;
}

void AudioDevice::ForgetClip(const AudioClip& clip) {
    auto it = buffers_.find(&clip);
    if (it == buffers_.end()) return;
    MakeCurrent();
    // A voice still holding the buffer would keep OpenAL from freeing it.
    for (unsigned voice : allVoices_) {
        ALint bound = 0;
        alGetSourcei(voice, AL_BUFFER, &bound);
        if (static_cast<unsigned>(bound) == it->second) {
            alSourceStop(voice);
            alSourcei(voice, AL_BUFFER, 0);
        }
    }
    alDeleteBuffers(1, &it->second);
    buffers_.erase(it);
    std::erase(clip.uploadedTo_, this);
}

}  // namespace korvel
