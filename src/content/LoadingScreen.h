#pragma once

namespace korvel {
class Engine;
}

namespace dashvale {

class LoadingUI;

/// The loading scene's screen: the game's title over a night-sky backdrop, a rounded progress bar, the SDK's
/// consent dialog (hidden until it asks) and the full-screen fade, wired to a new `LoadingUI`.
LoadingUI* BuildLoadingScreen(korvel::Engine& engine);

}  // namespace dashvale
