#pragma once

namespace dashvale {

/// Short haptic impulses, behind the player's vibration switch.
class Vibration {
public:
    Vibration() = delete;

    /// True until the settings file is applied at start-up; then the saved switch.
    static inline bool enabled = true;
    static constexpr int lightVibrationMilliseconds = 40;
    static constexpr int mediumVibrationMilliseconds = 80;
    static constexpr int heavyVibrationMilliseconds = 150;

    /// 0 light, 1 medium, 2 heavy; any other index does nothing.
    static void Impact(int index);
    static void Vibrate(int milliseconds);
};

}  // namespace dashvale
