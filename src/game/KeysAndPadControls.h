#pragma once

#include "korvel/core/Component.h"
#include "korvel/input/VirtualFinger.h"
#include "korvel/math/Math.h"

namespace korvel {
class Input;
}

namespace dashvale {

/// Keys and game controllers in the game scene. In a race they hold a virtual finger on the screen and drag
/// it sideways as a thumb would, so the pawn steers through the very drag formula a finger goes through and
/// feels the same: how far the stick leans (or the arrow keys, eased in and out) is how far the finger sits
/// from where it went down, full lean being full lock, and holding on is the throttle, through jumps and
/// flips as with a finger. Outside a race, and while the race waits behind a dialog, they move the focus
/// between the buttons of whatever screen is up instead.
///
/// Race keys: Up/W or any arrow or A/D to drive, Left/Right or A/D to steer, Down alone to coast. Pad: A, the
/// right trigger or the left stick to drive, the stick or the D-pad to steer, Start or Back to pause.
class KeysAndPadControls final : public korvel::Component {
public:
    static constexpr float THROTTLE_TRIGGER = 0.3f;  ///< of the right trigger's travel
    static constexpr float DPAD_EASE = 4.0f;          ///< 1/s: the D-pad's lean eases in and out like the keys'
    korvel::Vector2 fingerAnchor{0.5f, 0.3f};         ///< where the finger goes down, fractions of the screen

    void Update() override;
    void OnDisable() override;

    /// Pixels a finger drags from where it went down to turn the pawn to full lock, on a screen this wide.
    static float FullLockTravel(int screenWidth);
    /// The keys and pads drive the race now; otherwise they find their way about the screens.
    static bool Racing();
    bool fingerDown() const { return finger_.down(); }

private:
    float Lean(const korvel::Input& input, float dt);
    static bool Throttle(const korvel::Input& input);

    korvel::VirtualFinger finger_;
    float dpadLean_ = 0.0f;
    int screenWidth_ = 0;  ///< the screen the finger was put down on
    int screenHeight_ = 0;
};

}  // namespace dashvale
