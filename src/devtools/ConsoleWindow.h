#pragma once

#include <array>
#include <cstddef>

namespace dashvale::devtools {

class DeveloperConsole;

/// The console drawn with ImGui: the lines so far over a line to type the next command into.
class ConsoleWindow {
public:
    static constexpr std::size_t INPUT_CHARACTERS = 256;

    /// The window for this frame; `open` turns false when it is closed from its title bar.
    void Draw(DeveloperConsole& console, bool& open);
    /// The next frame gives the typing line the keyboard.
    void Focus() { focusInput_ = true; }

private:
    std::array<char, INPUT_CHARACTERS> input_{};
    std::size_t shownLines_ = 0;  ///< history length at the last frame, to follow new lines
    bool focusInput_ = true;
};

/// The frame rate in a small box in the top corner.
void DrawFrameRate(const DeveloperConsole& console);

}  // namespace dashvale::devtools
