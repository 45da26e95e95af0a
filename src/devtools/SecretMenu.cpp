/*
 * Counts taps by the real-time gap between them, and opens the menu once enough have followed one
 * another.
 */
#include "devtools/SecretMenu.h"

#include "korvel/core/Log.h"
#include "korvel/core/Time.h"

namespace dashvale::devtools {

void SecretMenu::Click() {
    if (open_) return;
    const double now = korvel::Time::realtimeSinceStartupAsDouble;
    // A gap of exactly 1.5 s still continues the run.
    taps_ = now - lastTap_ <= TAP_GAP_SECONDS ? taps_ + 1 : 1;
    lastTap_ = now;
    if (taps_ < TAPS_TO_OPEN) return;
    taps_ = 0;
    open_ = true;
    korvel::Log::Info("Developer menu opened");
}

}  // namespace dashvale::devtools
