#pragma once

namespace dashvale {

/// Something that can vibrate the device.
class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    virtual void Vibrate(int milliseconds) = 0;
};

/// The phone's vibrator: SDL's rumble on the first haptic device that has it (Android's vibrator shows up as
/// one), otherwise a debug log line, so desktop runs show what a phone would have felt.
class Haptics {
public:
    Haptics() = delete;

    static void Vibrate(int milliseconds);
    /// Puts another device in place (tests, tools); null brings the default back. Not owned.
    static void SetDevice(HapticsDevice* device);
};

}  // namespace dashvale
