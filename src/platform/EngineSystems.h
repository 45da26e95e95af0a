#pragma once

#include <string>

#include "korvel/audio/AudioSystem.h"
#include "korvel/physics/PhysicsWorld.h"

namespace korvel {
class CommandLine;
class Engine;
}  // namespace korvel

namespace dashvale {

struct EngineSystemOptions {
    bool noSound = false;        ///< --no-sound: no OpenAL at all; sounds keep time silently
    std::string soundWaveFile;   ///< --sound-wave FILE: record the mix, frame by frame of game time, to a WAV file
};

/// Adds --no-sound and --sound-wave to the command line.
void AddEngineSystemOptions(korvel::CommandLine& commandLine, EngineSystemOptions& options);

/// The physics world and the sound output of one run, made for the engine and removed before it. Without a
/// sound device the game falls back to silence by itself.
///
/// Create it right after the engine and before the render system: the physics world's interpolated poses
/// must be in place when the frame is drawn.
class EngineSystems {
public:
    EngineSystems(korvel::Engine& engine, const EngineSystemOptions& options);

    korvel::PhysicsWorld& physics() { return physics_; }
    korvel::AudioSystem& audio() { return audio_; }

private:
    static korvel::AudioOptions SoundOutput(const EngineSystemOptions& options);

    korvel::PhysicsWorld physics_;
    korvel::AudioSystem audio_;
};

}  // namespace dashvale
