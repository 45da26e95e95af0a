#pragma once

namespace korvel {
class Engine;
}

namespace dashvale {

/// Wires every entry of `Var::links` to the system that owns its answer: the engine's catalogues, the game
/// flow, the main camera, the sound and vibration switches. The one place they are wired; every scene the
/// game registers checks at its start that none is missing.
void WireSaveLinks(korvel::Engine& engine);

}  // namespace dashvale
