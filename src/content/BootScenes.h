#pragma once

namespace korvel {
class Engine;
}

namespace dashvale {

/// The "Game" scene: catalogue, race flow, camera, world and UI. Demos build on it.
void BuildGameScene(korvel::Engine& engine);

/// Registers the game's two scene builders with the engine.
void RegisterScenes(korvel::Engine& engine);

}  // namespace dashvale
