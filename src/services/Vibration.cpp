/*
 * Turns an impact index into a pulse length, 1 giving 80 ms for instance, and drops requests while
 * the switch is off.
 */
#include "services/Vibration.h"

#include "platform/Haptics.h"

namespace dashvale {

void Vibration::Impact(int index) {
    if (!enabled) return;
    switch (index) {
        case 0: Vibrate(lightVibrationMilliseconds); break;
        case 1: Vibrate(mediumVibrationMilliseconds); break;
        case 2: Vibrate(heavyVibrationMilliseconds); break;
        default: break;
    }
}

void Vibration::Vibrate(int milliseconds) {
    if (enabled) Haptics::Vibrate(milliseconds);
}

}  // namespace dashvale
