#pragma once

#include "korvel/app/Device.h"

namespace korvel {

/// No window, no GL, no waiting: each frame advances a virtual clock by one frame of the target rate, so a
/// headless run is as fast as the CPU allows and repeats exactly.
class HeadlessDevice final : public Device {
public:
    bool Open(const WindowSettings& settings) override;
    void PollEvents() override {}
    bool quitRequested() const override { return false; }
    double NextFrameDelta(int targetFrameRate) override;
    void BeginFrame() override {}
    void Present() override {}
    void Pace(int) override {}
    bool headless() const override { return true; }
    int drawableWidth() const override { return width_; }
    int drawableHeight() const override { return height_; }

private:
    int width_ = 540;
    int height_ = 960;
};

}  // namespace korvel
