#pragma once

namespace korvel {

class Device;
class Engine;

struct RunLimits {
    int frames = -1;        ///< stop after this many frames; -1 = no limit
    double seconds = -1.0;  ///< stop after this much real (headless: virtual) time; -1 = no limit
};

/// The loop that drives an engine on a device until the window closes, the game quits or a limit is reached.
class Application {
public:
    /// Returns the number of frames run.
    static int Run(Engine& engine, Device& device, const RunLimits& limits);
};

}  // namespace korvel
