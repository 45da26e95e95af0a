#pragma once

namespace korvel {
class Engine;
}

namespace dashvale {

/// Registers the game's two scene builders with the engine.
void RegisterScenes(korvel::Engine& engine);

}  // namespace dashvale
