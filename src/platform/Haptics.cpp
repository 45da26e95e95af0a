/*
 * Sends a vibration to the device set through SetDevice, or else to an SDL rumble created on first
 * use. That rumble looks for hardware at its first impulse and writes a debug line when it cannot
 * play.
 */
#include "platform/Haptics.h"

#include <SDL.h>

#include "korvel/core/Log.h"

namespace dashvale {
namespace {

class SdlRumble final : public HapticsDevice {
public:
    ~SdlRumble() override {
        // The device is closed before the subsystem it belongs to is shut down.
        if (haptic_) SDL_HapticClose(haptic_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }

    void Vibrate(int milliseconds) override {
        Open();
        if (haptic_ && SDL_HapticRumblePlay(haptic_, 0.75f, static_cast<Uint32>(milliseconds)) == 0) return;
        korvel::Log::Debug("Vibrate ", milliseconds, " ms");
    }

private:
    /// Looked for once, at the first impulse: most desktops have no rumble, and asking again costs a scan.
    void Open() {
        if (tried_) return;
        // Set before the attempt, so a failed search is not repeated and a device connected later
        // is not noticed.
        tried_ = true;
        initialised_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
        if (!initialised_) return;
        for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
            SDL_Haptic* candidate = SDL_HapticOpen(i);
            if (!candidate) continue;
            if (SDL_HapticRumbleSupported(candidate) == SDL_TRUE && SDL_HapticRumbleInit(candidate) == 0) {
                haptic_ = candidate;
            } else {
                // Rejected candidates are closed here, because only the one kept in haptic_ is
                // closed by the destructor.
                SDL_HapticClose(candidate);
            }
        }
    }

    SDL_Haptic* haptic_ = nullptr;
    bool tried_ = false;
    bool initialised_ = false;
};

// Returns a reference to the pointer itself, so SetDevice assigns the same slot that Vibrate
// reads.
HapticsDevice*& Override() {
    static HapticsDevice* device = nullptr;
    return device;
}

}  // namespace

void Haptics::Vibrate(int milliseconds) {
    if (HapticsDevice* device = Override()) {
        device->Vibrate(milliseconds);
        return;
    }
    static SdlRumble rumble;
    rumble.Vibrate(milliseconds);
}

void Haptics::SetDevice(HapticsDevice* device) { Override() = device; }

}  // namespace dashvale
