/*
 * Converts one SDL event at a time into the program's own input event, or into nothing when the
 * event has no counterpart or must not be counted. `Translate` picks the case by SDL's event type
 * and leans on small lookup functions for keys, pad buttons and pad axes, and on two position
 * helpers for the pointer. Those helpers scale by the sizes last given to `SetSizes`, so that call
 * has to come before the first pointer event and again whenever a size changes. `Translate` itself
 * changes no state.
 */
#include "korvel/input/SdlInputTranslator.h"

#include <SDL.h>

#include <algorithm>

namespace korvel {
namespace {

// Letters, digits and function keys are mapped by their offset within a range, so `KeyCode` must
// list each run in the same unbroken order as SDL. `SDLK_c` is 2 past `SDLK_a` and becomes
// `KeyCode::A` + 2, which is `C`. A value inserted inside a run would shift the keys after it.
KeyCode FromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + static_cast<int>(key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + static_cast<int>(key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(key - SDLK_F1));
    }
    switch (key) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        case SDLK_AC_BACK: return KeyCode::AndroidBack;
        // `None` makes `Translate` drop the key.
        default: return KeyCode::None;
    }
}

std::optional<PadButton> PadButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
        default: return std::nullopt;  // paddles and touch pads: not part of the common layout
    }
}

std::optional<PadAxis> PadAxisFromSdl(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

/// SDL counts -32768..32767 with y growing downwards; the game reads -1..1 with y growing upwards.
float PadAxisValue(PadAxis axis, Sint16 raw) {
    // Dividing by 32767 makes the positive end exactly 1, but -32768 comes out slightly below -1,
    // hence the clamp.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // A stick pushed fully up is -32768 in SDL and reads 1 here; triggers and horizontal axes keep
    // their sign.
    return axis == PadAxis::LeftY || axis == PadAxis::RightY ? -value : value;
}

}  // namespace

void SdlInputTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // A size of zero or less is stored as 1, so `FromWindow` never divides by zero.
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
    drawableWidth_ = drawableWidth > 0 ? drawableWidth : 1;
    drawableHeight_ = drawableHeight > 0 ? drawableHeight : 1;
}

Vector2 SdlInputTranslator::FromWindow(float x, float y) const {
    // Window points to drawable pixels (they differ on high-density screens), y flipped to count from the
    // bottom.
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    // With a 400x800 window and an 800x1600 drawable both scales are 2: a mouse at (100, 200)
    // becomes (200, (800 - 200) * 2), which is (200, 1200).
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    return Vector2(x * sx, (static_cast<float>(windowHeight_) - y) * sy);
}

Vector2 SdlInputTranslator::FromNormalized(float x, float y) const {
    // Fingers come as fractions of the window, so only the drawable size matters: (0.25, 0.25) on
    // 800x1600 gives (200, 1200), the same spot as the mouse example above.
    return Vector2(x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_));
}

std::optional<InputEvent> SdlInputTranslator::Translate(const SDL_Event& event) const {
    InputEvent out;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL gives mouse events it makes from touches the id `SDL_TOUCH_MOUSEID`. Buttons
            // other than the left stop here too, so the resulting event needs no button number.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            if (preferTouch) return std::nullopt;
            out.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
            out.source = InputEvent::Source::Mouse;
            out.position = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            return out;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || preferTouch) return std::nullopt;
            out.type = InputEvent::Type::PointerMove;
            out.source = InputEvent::Source::Mouse;
            out.position = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            return out;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            out.type = event.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                       : event.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                    : InputEvent::Type::PointerMove;
            out.source = InputEvent::Source::Touch;
            // The id lets the receiver tell several touches apart; mouse events leave it at 0.
            out.finger = static_cast<std::int64_t>(event.tfinger.fingerId);
            out.position = FromNormalized(event.tfinger.x, event.tfinger.y);
            return out;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // `sym` is the key's symbol under the current keyboard layout, not its physical place.
            out.key = FromSdl(event.key.keysym.sym);
            if (out.key == KeyCode::None) return std::nullopt;
            out.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            // Repeats are passed on with a flag rather than dropped, which leaves the choice to
            // the receiver.
            out.repeat = event.key.repeat != 0;
            return out;
        case SDL_TEXTINPUT:
            out.type = InputEvent::Type::Text;
            // Copies the characters into the event's own string, so the text does not depend on
            // SDL's event afterwards.
            out.text = event.text.text;
            return out;
        case SDL_QUIT: out.type = InputEvent::Type::Quit; return out;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const std::optional<PadButton> button = PadButtonFromSdl(event.cbutton.button);
            if (!button) return std::nullopt;
            out.type = event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::PadButtonDown
                                                              : InputEvent::Type::PadButtonUp;
            // `which` is the joystick instance id here, the same number that axis and removal
            // events carry, so the events of one pad can be matched.
            out.pad = static_cast<int>(event.cbutton.which);
            out.button = *button;
            return out;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const std::optional<PadAxis> axis = PadAxisFromSdl(event.caxis.axis);
            if (!axis) return std::nullopt;
            out.type = InputEvent::Type::PadAxisMotion;
            out.pad = static_cast<int>(event.caxis.which);
            out.axis = *axis;
            // The mapped axis goes in along with the raw value because it decides whether the sign
            // is flipped.
            out.value = PadAxisValue(*axis, event.caxis.value);
            return out;
        }
        // An arrival carries SDL's device index, not yet an id: the device opens the pad and reports it.
        case SDL_CONTROLLERDEVICEREMOVED:
            out.type = InputEvent::Type::PadDisconnected;
            out.pad = static_cast<int>(event.cdevice.which);
            return out;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = InputEvent::Type::FocusGained; return out;
                case SDL_WINDOWEVENT_FOCUS_LOST: out.type = InputEvent::Type::FocusLost; return out;
                case SDL_WINDOWEVENT_MINIMIZED:
                // Hiding the window counts as minimising it, and showing it as restoring it, so
                // the receiver has one pair of states to follow.
                case SDL_WINDOWEVENT_HIDDEN: out.type = InputEvent::Type::Minimized; return out;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: out.type = InputEvent::Type::Restored; return out;
                default: return std::nullopt;  // sizes: the device keeps them
            }
        default: return std::nullopt;
    }
}

}  // namespace korvel
