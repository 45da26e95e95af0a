/*
 * Turns spans of game time into sample frames mixed by an OpenAL Soft loopback device and passes
 * them to a `WavWriter`. `Open` settles what can fail (extension, entry points, format, file)
 * before an object exists. The device learns its format only through a context made from
 * `ContextAttributes()`, so that context has to exist before the first `Advance`. From then on
 * `Advance` keeps the count of mixed frames level with the clock's running total.
 */
#include "korvel/audio/GameClockRecorder.h"

#include <algorithm>
#include <cmath>

#include "korvel/core/Log.h"

namespace korvel {
namespace {

constexpr int kFrequencies[] = {48000, 44100};  ///< the first the loopback device can render
constexpr int kBlockFrames = 4096;               ///< sample frames mixed in one go

}  // namespace

std::unique_ptr<GameClockRecorder> GameClockRecorder::Open(const std::string& path) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Error("This OpenAL cannot mix without a device (no loopback); the game runs silent");
        return nullptr;
    }
    // Extension functions are looked up at run time; the device is opened only if all three were
    // found.
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = openLoopback && formatSupported && render ? openLoopback(nullptr) : nullptr;
    if (!device) {
        Log::Error("OpenAL could not open a loopback device to record with; the game runs silent");
        return nullptr;
    }
    const int* chosen = std::find_if(std::begin(kFrequencies), std::end(kFrequencies), [&](int frequency) {
        return formatSupported(device, frequency, ALC_STEREO_SOFT, ALC_SHORT_SOFT) == ALC_TRUE;
    });
    if (chosen == std::end(kFrequencies)) {
        Log::Error("OpenAL cannot mix 16-bit stereo to record; the game runs silent");
        // No recorder owns the device yet, so each failure from here on has to close it.
        alcCloseDevice(device);
        return nullptr;
    }
    auto file = std::make_unique<WavWriter>();
    if (!file->Open(path, CHANNELS, *chosen)) {
        Log::Error("Could not create the sound recording ", path, "; the game runs silent");
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<GameClockRecorder>(new GameClockRecorder(device, render, *chosen, std::move(file)));
}

GameClockRecorder::GameClockRecorder(ALCdevice* device, LPALCRENDERSAMPLESSOFT render, int frequency,
                                     std::unique_ptr<WavWriter> file)
    : device_(device), render_(render), frequency_(frequency), file_(std::move(file)) {}

std::vector<int> GameClockRecorder::ContextAttributes() const {
    // No head-related filtering: the recording is the plain stereo mix a loudspeaker pair would get.
    return {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, frequency_,
            ALC_HRTF_SOFT,            ALC_FALSE,       0};
}

void GameClockRecorder::Advance(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0.0)) return;
    clockSeconds_ += seconds;
    // Rounds the total, not the step: at 48000 Hz two steps of 0.00001 s are 0.48 frames each,
    // which gives 0 frames and then 1.
    const auto due = static_cast<std::int64_t>(std::llround(clockSeconds_ * frequency_));
    while (renderedFrames_ < due) {
        // 4800 owed frames are mixed as 4096 and then 704.
        const int frames = static_cast<int>(std::min<std::int64_t>(due - renderedFrames_, kBlockFrames));
        block_.resize(static_cast<std::size_t>(frames) * CHANNELS);
        render_(device_, block_.data(), frames);
        renderedFrames_ += frames;
        // Mixing goes on without a file: it is what moves the voices on, so sounds still end on time.
        if (file_ && !file_->Append(block_)) {
            Log::Error("The sound recording could not be written further; it stops here");
            file_.reset();
        }
    }
}

}  // namespace korvel
