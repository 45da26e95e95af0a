#pragma once

#include <cstdint>
#include <string>

#include "korvel/input/GamePad.h"
#include "korvel/input/KeyCode.h"
#include "korvel/math/Math.h"

namespace korvel {

/// One thing that happened at the keyboard, pointer, game controller or window, as every input source reports
/// it. The real device and the scripted source both speak only this, so the game cannot tell them apart.
struct InputEvent {
    enum class Type : std::uint8_t {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Resize,
        Quit,
        Text,
        PadConnected,
        PadDisconnected,
        PadButtonDown,
        PadButtonUp,
        PadAxisMotion,
        FocusGained,  ///< the window is the one the keyboard talks to again
        FocusLost,    ///< another window took the keyboard (a phone app sent to the background)
        Minimized,
        Restored,
    };
    /// Who moves the pointer: the mouse, a finger by its id, a script, or keys and sticks standing in for a
    /// finger. Only one source at a time owns the primary pointer, so a touch that SDL also reports as mouse
    /// movement is not counted twice.
    enum class Source : std::uint8_t { Mouse, Touch, Script, Virtual };

    Type type = Type::PointerMove;
    Source source = Source::Mouse;
    std::int64_t finger = 0;  ///< touch finger id (Touch only)
    Vector2 position{0.0f};   ///< pixels from the bottom-left corner
    KeyCode key = KeyCode::None;
    bool repeat = false;      ///< a key-down the keyboard repeated while held
    int width = 0;            ///< Resize: drawable pixels
    int height = 0;
    std::string text;         ///< Text: what was typed, UTF-8 (an input method's committed Chinese too)
    int pad = 0;              ///< Pad*: the controller's id, stable while it stays plugged in
    PadButton button = PadButton::A;
    PadAxis axis = PadAxis::LeftX;
    float value = 0.0f;       ///< PadAxisMotion: -1..1 (sticks, +1 right and up) or 0..1 (triggers)

    /// A pointer press, move or release at `position` from `source`.
    static InputEvent Pointer(Type type, Source source, const Vector2& position) {
        InputEvent event;
        event.type = type;
        event.source = source;
        event.position = position;
        return event;
    }
};

/// Receives events from a source (the device's event pump).
class InputEventSink {
public:
    virtual ~InputEventSink() = default;
    virtual void Push(const InputEvent& event) = 0;
};

}  // namespace korvel
