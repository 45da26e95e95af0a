#pragma once

#include <memory>

#include "devtools/ConsoleWindow.h"
#include "devtools/DeveloperMenuWindow.h"
#include "korvel/input/InputEvent.h"
#include "korvel/render/RenderOverlay.h"

namespace korvel {
class RenderSystem;
}

namespace dashvale::devtools {

class DeveloperConsole;
class ImGuiBackend;

/// What a windowed run shows of the developer tools, over everything else: the console (F1 or the key under
/// Escape), the frame rate and the hidden developer menu. It stands between the window's events and the game:
/// what lands on one of its windows, or is typed into the console, goes no further.
class DevOverlay final : public korvel::RenderOverlay, public korvel::InputEventSink {
public:
    static constexpr int OVERLAY_ORDER = 1 << 20;  ///< over every canvas of the game

    /// `game` gets every event the overlay does not keep; `fontPixels` sizes its text.
    DevOverlay(DeveloperConsole& console, korvel::RenderSystem& renderer, korvel::InputEventSink& game, float fontPixels);
    ~DevOverlay() override;
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    bool consoleOpen() const { return consoleOpen_; }

    void Push(const korvel::InputEvent& event) override;
    int overlayOrder() const override { return OVERLAY_ORDER; }
    void BuildOverlay(korvel::OverlayList& list, int screenWidth, int screenHeight) override;

private:
    /// The overlay takes this event for itself.
    bool Keeps(const korvel::InputEvent& event);
    bool HasWindows() const;
    /// Something of the overlay is on screen (a window or the frame rate).
    bool Shows() const;
    /// ImGui, started the first time the overlay has something to show: its font atlas is a whole font file
    /// read and rasterised, which a run that never opens the console does without.
    ImGuiBackend& Backend();
    void ToggleConsole();

    DeveloperConsole& console_;
    korvel::RenderSystem& renderer_;
    korvel::InputEventSink& game_;
    float fontPixels_;
    std::unique_ptr<ImGuiBackend> imgui_;  ///< none until `Backend` is first asked for
    ConsoleWindow consoleWindow_;
    DeveloperMenuWindow menuWindow_;
    bool consoleOpen_ = false;
    bool pressKept_ = false;       ///< a press began on a window: its moves and release stay here too
    bool swallowBackQuote_ = false;  ///< the toggle key's own character is not typed
};

}  // namespace dashvale::devtools
