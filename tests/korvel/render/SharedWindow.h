#pragma once

#include "korvel/app/SdlDevice.h"

namespace korvel::testing {

/// One real window for a whole test suite: opening a GL context per test would cost more than the tests.
/// `device` stays null without a display, and the suite's tests skip themselves.
class SharedWindow {
public:
    static void Open(int width, int height, const char* title) {
        device = new SdlDevice();
        if (!device->Open(WindowSettings{width, height, title})) Close();
    }
    static void Close() {
        delete device;
        device = nullptr;
    }
    static inline SdlDevice* device = nullptr;
};

}  // namespace korvel::testing
