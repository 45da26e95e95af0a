#pragma once

#include <filesystem>
#include <memory>

namespace korvel {
class Device;
class Engine;
class Input;
class InputEventSink;
class RenderSystem;
}  // namespace korvel

namespace dashvale::devtools {

class DeveloperConsole;

/// The developer tools of one run: the console with the game's commands in every run, and in a window the
/// overlay that draws it (when the build has Dear ImGui). Make it after the input and the render system; it
/// puts its overlay between the device and the input.
class DeveloperTools {
public:
    DeveloperTools(korvel::Engine& engine, korvel::RenderSystem& renderer, korvel::Input& input, korvel::Device& device,
                   const std::filesystem::path& dataFolder);
    ~DeveloperTools();
    DeveloperTools(const DeveloperTools&) = delete;
    DeveloperTools& operator=(const DeveloperTools&) = delete;

    DeveloperConsole& console() { return *console_; }
    /// The overlay sees the window's events first; none in headless runs and in builds without Dear ImGui.
    bool hasOverlay() const { return overlay_ != nullptr; }

private:
    std::unique_ptr<DeveloperConsole> console_;
    std::unique_ptr<korvel::InputEventSink> overlay_;
    korvel::Device& device_;
    korvel::Input& input_;
};

}  // namespace dashvale::devtools
