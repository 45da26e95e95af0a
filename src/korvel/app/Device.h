#pragma once

#include <string>

namespace korvel {

class InputEventSink;

struct WindowSettings {
    int width = 540;   ///< window points; a high-density screen draws more pixels than this
    int height = 960;
    std::string title = "korvel";
    bool fullscreen = false;  ///< the whole screen at its own size; F11 switches at any moment
};

/// The outside world of one run: a window with a GL context, or nothing at all. Everything above this line
/// is the same code in both.
class Device {
public:
    virtual ~Device() = default;

    /// False (with a message logged) when the device cannot start.
    virtual bool Open(const WindowSettings& settings) = 0;
    virtual void PollEvents() = 0;
    virtual bool quitRequested() const = 0;
    /// Where `PollEvents` sends pointer, key and window-size events; none = they are dropped.
    virtual void SetInputSink(InputEventSink* sink) { (void)sink; }
    /// Seconds since the previous frame: wall clock in a window, a fixed virtual step when headless.
    virtual double NextFrameDelta(int targetFrameRate) = 0;
    virtual void BeginFrame() = 0;
    virtual void Present() = 0;
    /// Waits out the rest of the frame so the frame rate stays at the target (windowed runs only).
    virtual void Pace(int targetFrameRate) = 0;

    virtual bool headless() const = 0;
    /// A GL context is current on this thread for the renderer to draw with.
    virtual bool hasGraphics() const { return !headless(); }
    /// The context is OpenGL ES (shaders then start with the ES version line).
    virtual bool isGles() const { return false; }
    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;
};

/// Frames per second used when the game has not asked for a rate.
inline constexpr int kDefaultFrameRate = 60;

inline int EffectiveFrameRate(int targetFrameRate) {
    return targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
}

}  // namespace korvel
