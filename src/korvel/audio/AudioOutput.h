#pragma once

#include <string>

namespace korvel {

/// Where the mixed sound goes.
enum class AudioOutput {
    Device,    ///< the system's sound device; silent through OpenAL Soft's `null` back-end when there is none
    Silent,    ///< OpenAL Soft's `null` back-end: everything plays, nothing is heard
    WaveFile,  ///< a loopback device: each frame's sound is mixed on the game's unscaled clock and written to
               ///< `AudioOptions::waveFile` (16-bit stereo WAV), however fast or slow the frames run
    None,      ///< no OpenAL at all: sources keep time and state by themselves and make no sound
};

struct AudioOptions {
    AudioOutput output = AudioOutput::Device;
    std::string waveFile;  ///< for `WaveFile`
};

}  // namespace korvel
