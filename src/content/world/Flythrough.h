#pragma once

#include <string>

namespace korvel {
class Engine;
}

namespace dashvale::world {

/// Which level a fly-through builds.
struct FlythroughOptions {
    int level = 0;       ///< the overall level (levels completed)
    bool bonus = false;  ///< the transition level after it instead
};

/// The scene of `dashvale --flythrough`: the world of one level with every environment, prop skin and
/// scenery the game uses, and a camera gliding down the track. It changes the save record in memory to
/// describe that level, so it is to be run with a data folder of its own.
std::string FlythroughSceneName();
void RegisterFlythroughScene(korvel::Engine& engine, FlythroughOptions options);

}  // namespace dashvale::world
