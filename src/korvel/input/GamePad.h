#pragma once

#include <cstdint>

namespace korvel {

/// The buttons of a game controller, by where they sit on the common layout (SDL's game-controller
/// mapping), so every make of pad reads the same. The face buttons are named as on the layout's own pad: A is
/// the bottom one (cross on other makes), B the right one, X the left one, Y the top one.
enum class PadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

/// Sticks run -1..1 with +1 to the right and up; triggers run 0..1.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

}  // namespace korvel
