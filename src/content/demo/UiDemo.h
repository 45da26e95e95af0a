#pragma once

namespace korvel {
class Engine;
}

namespace dashvale::demo {

/// A sample main-menu screen over the render demo: title in English and Chinese, currency counters with
/// inline icons, a level progress bar, icon buttons and a big PLAY button, all animated by the UI triggers.
/// The toolkit's showcase.
void BuildUiDemo(korvel::Engine& engine);

}  // namespace dashvale::demo
