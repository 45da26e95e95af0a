/*
 * Takes the requested size as the drawable size and derives each delta from the rate alone.
 */
#include "korvel/app/HeadlessDevice.h"

namespace korvel {

bool HeadlessDevice::Open(const WindowSettings& settings) {
    width_ = settings.width;
    height_ = settings.height;
    return true;
}

double HeadlessDevice::NextFrameDelta(int targetFrameRate) { return 1.0 / EffectiveFrameRate(targetFrameRate); }

}  // namespace korvel
