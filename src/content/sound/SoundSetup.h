#pragma once

namespace korvel {
class GameObject;
}

namespace dashvale {

class ResourceManager;

namespace sound {

/// Gives a game scene its sound layer: an `AudioManager` with the game's mixer and an `ObjectPooling` on
/// `managers`, and the catalogue's sound groups filled from the synthesised library.
void SetUpSound(korvel::GameObject& managers, ResourceManager& resources);

}  // namespace sound
}  // namespace dashvale
