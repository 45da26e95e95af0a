#pragma once

namespace dashvale::devtools {

class DeveloperConsole;

/// The hidden developer menu, drawn with ImGui: frame rate, game speed, a level to play, the screens, the
/// debug shortcuts and screenshots. Every button runs a console command, so the menu and the console can
/// never disagree about what an action does.
class DeveloperMenuWindow {
public:
    /// The window for this frame; `open` turns false when it is closed. `consoleOpen` is the console's switch.
    void Draw(DeveloperConsole& console, bool& open, bool& consoleOpen);

private:
    int level_ = 1;
    float timeScale_ = 1.0f;
};

}  // namespace dashvale::devtools
