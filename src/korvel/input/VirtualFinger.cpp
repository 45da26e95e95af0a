/*
 * Turns repeated Hold calls into one press, a move for each change of position and, on Lift, one
 * release, all pushed to the Input as virtual pointer events.
 */
#include "korvel/input/VirtualFinger.h"

#include "korvel/input/Input.h"

namespace korvel {
namespace {

InputEvent Pointer(InputEvent::Type type, const Vector2& pixels) {
    return InputEvent::Pointer(type, InputEvent::Source::Virtual, pixels);
}

}  // namespace

void VirtualFinger::Hold(Input& input, const Vector2& pixels) {
    if (!down_) {
        down_ = true;
        position_ = pixels;
        input.Push(Pointer(InputEvent::Type::PointerDown, pixels));
        return;
    }
    if (pixels == position_) return;
    position_ = pixels;
    input.Push(Pointer(InputEvent::Type::PointerMove, pixels));
}

void VirtualFinger::Lift(Input& input) {
    if (!down_) return;
    down_ = false;
    // Lift receives no position, so the release reuses the last one held.
    input.Push(Pointer(InputEvent::Type::PointerUp, position_));
}

}  // namespace korvel
