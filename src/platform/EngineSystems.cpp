/*
 * Maps the sound options of the command line to an audio output and builds the physics and audio
 * systems on the engine with it. Parsing has to finish first, since the constructor reads the
 * options once.
 */
#include "platform/EngineSystems.h"

#include "korvel/app/CommandLine.h"

namespace dashvale {

void AddEngineSystemOptions(korvel::CommandLine& commandLine, EngineSystemOptions& options) {
    commandLine.AddFlag("no-sound", "run without any sound output", options.noSound);
    commandLine.AddString("sound-wave", "FILE",
                          "record the game's sound to FILE (WAV) on the game clock instead of playing it",
                          options.soundWaveFile);
}

// The order decides when both options are given: --no-sound wins and nothing is recorded.
korvel::AudioOptions EngineSystems::SoundOutput(const EngineSystemOptions& options) {
    if (options.noSound) return korvel::AudioOptions{korvel::AudioOutput::None, {}};
    if (!options.soundWaveFile.empty()) return korvel::AudioOptions{korvel::AudioOutput::WaveFile, options.soundWaveFile};
    return korvel::AudioOptions{korvel::AudioOutput::Device, {}};
}

EngineSystems::EngineSystems(korvel::Engine& engine, const EngineSystemOptions& options)
    : physics_(engine), audio_(engine, SoundOutput(options)) {}

}  // namespace dashvale
