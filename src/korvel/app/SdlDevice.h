#pragma once

#include <cstdint>

#include "korvel/app/Device.h"
#include "korvel/input/SdlInputTranslator.h"

struct SDL_Window;

namespace korvel {

/// A resizable SDL2 window with an OpenGL ES 3.0 context, or OpenGL 3.3 core where ES is not offered.
class SdlDevice final : public Device {
public:
    SdlDevice() = default;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;
    ~SdlDevice() override;

    bool Open(const WindowSettings& settings) override;
    void PollEvents() override;
    bool quitRequested() const override { return quit_; }
    void SetInputSink(InputEventSink* sink) override { sink_ = sink; }
    double NextFrameDelta(int targetFrameRate) override;
    void BeginFrame() override;
    void Present() override;
    void Pace(int targetFrameRate) override;
    bool headless() const override { return false; }
    int drawableWidth() const override { return width_; }
    int drawableHeight() const override { return height_; }

    bool isGles() const override { return gles_; }

private:
    bool CreateContext(bool gles);
    void RefreshDrawableSize();
    void Forward(const InputEvent& event);

    SDL_Window* window_ = nullptr;
    InputEventSink* sink_ = nullptr;
    SdlInputTranslator translator_;
    void* context_ = nullptr;
    bool gles_ = false;
    bool quit_ = false;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t lastCounter_ = 0;
    std::uint64_t frameStart_ = 0;
};

}  // namespace korvel
