#pragma once

namespace korvel {
class Engine;
}

namespace dashvale {

class GameUI;

/// The game scene's whole interface: the UI root canvas with `GameUI`, its widgets and every screen.
GameUI* BuildGameUi(korvel::Engine& engine);

}  // namespace dashvale
