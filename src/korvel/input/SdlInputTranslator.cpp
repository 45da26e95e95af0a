#include "korvel/input/SdlInputTranslator.h"

#include <SDL.h>

namespace korvel {
namespace {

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
        default: return KeyCode::None;
    }
}

}  // namespace

void SdlInputTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
    drawableWidth_ = drawableWidth > 0 ? drawableWidth : 1;
    drawableHeight_ = drawableHeight > 0 ? drawableHeight : 1;
}

Vector2 SdlInputTranslator::FromWindow(float x, float y) const {
    // Window points to drawable pixels (they differ on high-density screens), y flipped to count from the
    // bottom.
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    return Vector2(x * sx, (static_cast<float>(windowHeight_) - y) * sy);
}

Vector2 SdlInputTranslator::FromNormalized(float x, float y) const {
    return Vector2(x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_));
}

std::optional<InputEvent> SdlInputTranslator::Translate(const SDL_Event& event) const {
    InputEvent out;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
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
            out.finger = static_cast<std::int64_t>(event.tfinger.fingerId);
            out.position = FromNormalized(event.tfinger.x, event.tfinger.y);
            return out;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.key = FromSdl(event.key.keysym.sym);
            if (out.key == KeyCode::None) return std::nullopt;
            out.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            out.repeat = event.key.repeat != 0;
            return out;
        case SDL_TEXTINPUT:
            out.type = InputEvent::Type::Text;
            out.text = event.text.text;
            return out;
        case SDL_QUIT: out.type = InputEvent::Type::Quit; return out;
        default: return std::nullopt;
    }
}

}  // namespace korvel
