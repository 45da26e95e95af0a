/*
 * Writes each static clock field back to its in-class initial value, so the values here and in the
 * header must change together.
 */
#include "korvel/core/Time.h"

namespace korvel {

void Time::Reset() {
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    targetFrameRate = -1;
    deltaTime = unscaledDeltaTime = 0.0f;
    time = unscaledTime = fixedTime = realtimeSinceStartup = 0.0f;
    timeAsDouble = unscaledTimeAsDouble = fixedTimeAsDouble = realtimeSinceStartupAsDouble = 0.0;
    frameCount = 0;
    inFixedTimeStep = false;
}

}  // namespace korvel
