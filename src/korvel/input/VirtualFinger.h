#pragma once

#include "korvel/math/Math.h"

namespace korvel {

class Input;

/// A finger held on the screen by something that is not one: keys or a game controller driving a game
/// that is played by dragging. It speaks through the same queue as the real pointer, so the game reads one
/// finger whoever moves it; while the mouse or a real finger holds the pointer, it is ignored like any second
/// finger. A plain value (components that hold one stay copyable): whoever holds it lifts it before going.
class VirtualFinger {
public:
    /// Puts the finger down at `pixels`, or drags it there when it is down already.
    void Hold(Input& input, const Vector2& pixels);
    void Lift(Input& input);
    bool down() const { return down_; }
    Vector2 position() const { return position_; }

private:
    bool down_ = false;
    Vector2 position_{0.0f};
};

}  // namespace korvel
