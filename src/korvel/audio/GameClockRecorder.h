#pragma once

// The recording side of the sound module. Only the module's own sources include this.

#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "korvel/audio/WavWriter.h"

namespace korvel {

/// An OpenAL Soft loopback device whose mix goes to a WAV file. A loopback device mixes only when asked, so
/// the recording follows the game clock: a headless run records exactly its game time, as fast as it runs and
/// the same every time, and a windowed one records what its frames lasted.
class GameClockRecorder {
public:
    static constexpr int CHANNELS = 2;

    /// Null (with the reason logged) when the loopback device or the file cannot be opened.
    static std::unique_ptr<GameClockRecorder> Open(const std::string& path);

    GameClockRecorder(const GameClockRecorder&) = delete;
    GameClockRecorder& operator=(const GameClockRecorder&) = delete;

    /// The loopback device; the caller creates its context with `ContextAttributes()` and closes it.
    ALCdevice* device() const { return device_; }
    /// Zero-terminated attribute list for the device's context: the format the file is written in.
    std::vector<int> ContextAttributes() const;
    int frequency() const { return frequency_; }

    /// Mixes the sound of the next `seconds` of the clock and appends it to the file. Whole sample frames are
    /// owed to the clock's running total, so no rounding builds up over a long run.
    void Advance(double seconds);

private:
    GameClockRecorder(ALCdevice* device, LPALCRENDERSAMPLESSOFT render, int frequency, std::unique_ptr<WavWriter> file);

    ALCdevice* device_;
    LPALCRENDERSAMPLESSOFT render_;
    int frequency_;
    std::unique_ptr<WavWriter> file_;
    double clockSeconds_ = 0.0;       ///< s of clock handed to `Advance` so far
    std::int64_t renderedFrames_ = 0;  ///< sample frames mixed so far
    std::vector<std::int16_t> block_;  ///< one mix on its way to the file, reused
};

}  // namespace korvel
