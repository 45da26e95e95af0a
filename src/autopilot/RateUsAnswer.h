#pragma once

namespace korvel {
class Button;
}

namespace dashvale::autopilot {

/// How the autopilot answers the rate-us screen, as a player in a hurry would: the top star, then "no thanks"
/// as soon as it can be pressed, so that no store page is ever opened by a run nobody watches.
class RateUsAnswer {
public:
    RateUsAnswer() = delete;

    /// The rate-us screen is open: the autopilot answers it and does nothing else meanwhile.
    static bool IsShown();
    /// The button to tap next on the open screen; null while there is nothing to tap yet.
    static const korvel::Button* NextTap();
};

}  // namespace dashvale::autopilot
