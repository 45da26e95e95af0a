#pragma once

#include <optional>

#include "korvel/input/InputEvent.h"

union SDL_Event;

namespace korvel {

/// Turns SDL's events into input events. Window sizes are needed because mouse positions come in window
/// points and fingers in 0..1 of the window, while the game counts drawable pixels from the bottom left.
/// Mouse events that SDL made up from touches are dropped (the finger events carry them). Game controllers
/// speak through SDL's common layout; the window's focus and minimising come through as the player leaving
/// and coming back.
class SdlInputTranslator {
public:
    /// Drop mouse buttons and motion altogether, for when SDL is asked to report the mouse as a finger too
    /// (SDL_MOUSE_TOUCH_EVENTS=1): the pointer then takes the path a phone's touches take.
    bool preferTouch = false;

    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    std::optional<InputEvent> Translate(const SDL_Event& event) const;

private:
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromNormalized(float x, float y) const;

    int windowWidth_ = 1;
    int windowHeight_ = 1;
    int drawableWidth_ = 1;
    int drawableHeight_ = 1;
};

}  // namespace korvel
