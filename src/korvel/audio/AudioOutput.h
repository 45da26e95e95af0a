#pragma once

#include <string>

namespace korvel {

/// Where the mixed sound goes.
enum class AudioOutput {
    Device,    ///< the system's sound device; silent through OpenAL Soft's `null` back-end when there is none
    Silent,    ///< OpenAL Soft's `null` back-end: everything plays, nothing is heard
    WaveFile,  ///< OpenAL Soft's `wave` back-end: the mix is written to `AudioOptions::waveFile` in real time
    None,      ///< no OpenAL at all: sources keep time and state by themselves and make no sound
};

struct AudioOptions {
    AudioOutput output = AudioOutput::Device;
    std::string waveFile;  ///< for `WaveFile`
};

}  // namespace korvel
