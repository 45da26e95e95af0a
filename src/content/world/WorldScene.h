#pragma once

namespace korvel {
class Engine;
class GameObject;
}  // namespace korvel

namespace dashvale::world {

/// The world side of a game scene: the sun, the `World` (which builds the level on its first frame) with
/// the holder of the pieces' side decoration, `BackgroundProps` with places for distant scenery along the
/// way the track runs, and `CurvedWorld`. The catalogue must already hold the world's assets
/// (`WorldCatalogue::AddTo`). Returns the world's object.
korvel::GameObject* AddWorld(korvel::Engine& engine);

}  // namespace dashvale::world
