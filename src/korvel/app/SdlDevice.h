#pragma once

#include <cstdint>
#include <vector>

#include "korvel/app/Device.h"
#include "korvel/app/GlDriverWarmup.h"
#include "korvel/input/SdlInputTranslator.h"

struct SDL_Window;
union SDL_Event;

namespace korvel {

/// A resizable SDL2 window with an OpenGL ES 3.0 context, or OpenGL 3.3 core where ES is not offered. It
/// draws at the screen's own pixel size (high-density screens included), switches between a window and the
/// whole screen on F11, opens game controllers as they are plugged in, and idles while minimised.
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
    bool fullscreen() const { return fullscreen_; }
    /// Between a window of the size it had and the whole screen (the desktop's own mode, so nothing flickers).
    void SetFullscreen(bool on);

    /// Frames per second while minimised: nothing is seen, but the game keeps time.
    static constexpr int MINIMISED_FRAME_RATE = 15;
    /// The smallest window: a UI laid out for a phone stays usable, and no side reaches zero.
    static constexpr int MINIMUM_SIDE = 64;

private:
    bool CreateContext(bool gles);
    void RefreshDrawableSize();
    void Forward(const InputEvent& event);
    void HandleWindowEvent(const SDL_Event& event);
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);

    GlDriverWarmup driverWarmup_;  ///< made first: it starts loading the driver as the device is made
    SDL_Window* window_ = nullptr;
    InputEventSink* sink_ = nullptr;
    SdlInputTranslator translator_;
    void* context_ = nullptr;
    bool gles_ = false;
    bool quit_ = false;
    bool fullscreen_ = false;
    bool minimized_ = false;
    int windowedWidth_ = 0;  ///< window points before going full screen, to come back to
    int windowedHeight_ = 0;
    std::vector<void*> controllers_;  ///< SDL_GameController handles of the pads plugged in
    int width_ = 0;
    int height_ = 0;
    std::uint64_t lastCounter_ = 0;
    std::uint64_t frameStart_ = 0;
};

}  // namespace korvel
