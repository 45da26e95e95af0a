/*
 * Sits between the input source and the game, and draws the developer windows over the finished
 * picture. `Push` asks `Keeps` whether the tools claim an event, feeds it to ImGui and passes on
 * to the game what was not claimed. `BuildOverlay` then runs one ImGui frame for the windows that
 * are open. The ImGui backend is made only when something first has to be shown, and from then on
 * it gets events and frames even with nothing open.
 */
#include "devtools/DevOverlay.h"

#include <imgui.h>

#include "devtools/DeveloperConsole.h"
#include "devtools/ImGuiBackend.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/render/RenderSystem.h"

namespace dashvale::devtools {
namespace {

using korvel::InputEvent;
using korvel::KeyCode;

bool IsToggleKey(KeyCode key) { return key == KeyCode::F1 || key == KeyCode::BackQuote; }

}  // namespace

DevOverlay::DevOverlay(DeveloperConsole& console, korvel::RenderSystem& renderer, korvel::InputEventSink& game,
                       float fontPixels)
    : console_(console), renderer_(renderer), game_(game), fontPixels_(fontPixels) {
    // The renderer keeps this object's address until the destructor takes it back, so the renderer
    // must outlive the overlay.
    renderer_.AddOverlay(this);
}

DevOverlay::~DevOverlay() { renderer_.RemoveOverlay(this); }

bool DevOverlay::HasWindows() const { return consoleOpen_ || console_.secretMenu().IsOpen(); }

bool DevOverlay::Shows() const { return HasWindows() || console_.frameRateShown(); }

ImGuiBackend& DevOverlay::Backend() {
    if (!imgui_) imgui_ = std::make_unique<ImGuiBackend>(fontPixels_);
    return *imgui_;
}

void DevOverlay::ToggleConsole() {
    consoleOpen_ = !consoleOpen_;
    if (consoleOpen_) consoleWindow_.Focus();
    korvel::Log::Debug(consoleOpen_ ? "Console opened" : "Console closed");
}

// Returns true when the game must not see the event. It also updates the toggle and press state,
// so it has to be called exactly once per event.
bool DevOverlay::Keeps(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::KeyDown:
            if (IsToggleKey(event.key)) {
                if (!event.repeat) ToggleConsole();
                // The back quote key is followed by a text event with its character, which the
                // flag lets `Keeps` swallow once. F1 types nothing and clears the flag.
                swallowBackQuote_ = event.key == KeyCode::BackQuote;
                return true;
            }
            if (event.key == KeyCode::Escape && consoleOpen_) {
                ToggleConsole();
                return true;
            }
            return HasWindows() && imgui_ && imgui_->wantsKeyboard();
        case InputEvent::Type::KeyUp:
            // A key the game saw go down must be seen to come up.
            return IsToggleKey(event.key);
        case InputEvent::Type::Text:
            if (swallowBackQuote_ && event.text == "`") {
                swallowBackQuote_ = false;
                return true;
            }
            return HasWindows() && imgui_ && imgui_->wantsKeyboard();
        case InputEvent::Type::PointerDown:
            // Decided at the press and held until the release, so a drag begun in the game stays
            // with the game even when it crosses a window.
            pressKept_ = HasWindows() && imgui_ && imgui_->wantsPointer();
            return pressKept_;
        case InputEvent::Type::PointerMove: return pressKept_;
        case InputEvent::Type::PointerUp: return std::exchange(pressKept_, false);
        case InputEvent::Type::PadConnected:
        case InputEvent::Type::PadDisconnected:
        case InputEvent::Type::PadButtonDown:
        case InputEvent::Type::PadButtonUp:
        case InputEvent::Type::PadAxisMotion:
        case InputEvent::Type::FocusGained:
        case InputEvent::Type::FocusLost:
        case InputEvent::Type::Minimized:
        case InputEvent::Type::Restored:
        case InputEvent::Type::Resize:
        case InputEvent::Type::Quit: return false;
    }
    return false;
}

void DevOverlay::Push(const InputEvent& event) {
    // Asked before ImGui is fed, so the answer rests on what ImGui wanted before this event.
    const bool kept = Keeps(event);
    // The toggle key never reaches ImGui, or its character would land in the line being typed.
    if (!(event.type == InputEvent::Type::KeyDown && IsToggleKey(event.key)) && (imgui_ || Shows())) {
        Backend().Feed(event);
    }
    if (!kept) game_.Push(event);
}

void DevOverlay::BuildOverlay(korvel::OverlayList& list, int screenWidth, int screenHeight) {
    // Once the backend exists, frames go on with no window open, so ImGui can work through the
    // input it is still being fed.
    if (!imgui_ && !Shows()) return;
    ImGuiBackend& imgui = Backend();
    // Unscaled time keeps the tools running at normal speed when the game is slowed or paused.
    // `NewFrame` and `Render` stay paired, even on a screenshot frame that draws no windows.
    imgui.NewFrame(screenWidth, screenHeight, korvel::Time::unscaledDeltaTime);
    // The frame a screenshot is taken of shows the game alone.
    if (!console_.screenshotPending()) {
        if (console_.frameRateShown()) DrawFrameRate(console_);
        if (consoleOpen_) consoleWindow_.Draw(console_, consoleOpen_);
        if (console_.secretMenu().IsOpen()) {
            // The menu's open state lives in the console, so a local flag catches the closing and
            // is passed back through `Close`.
            bool menuOpen = true;
            menuWindow_.Draw(console_, menuOpen, consoleOpen_);
            if (!menuOpen) console_.secretMenu().Close();
        }
    }
    imgui.Render(list);
}

}  // namespace dashvale::devtools
