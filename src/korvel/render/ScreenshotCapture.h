#pragma once

#include <string>

#include "korvel/core/FrameSystem.h"
#include "korvel/render/Color.h"

namespace korvel {

class Engine;
class RenderSystem;

/// Writes the first frame drawn at or after a game time to a PNG file, once, after every system has drawn.
/// Without graphics it says so once and writes nothing. Takes part in the engine's frames while it lives.
class ScreenshotCapture final : public FrameSystem {
public:
    ScreenshotCapture(Engine& engine, RenderSystem& renderer, std::string path, double atGameSeconds);
    ~ScreenshotCapture() override;
    ScreenshotCapture(const ScreenshotCapture&) = delete;
    ScreenshotCapture& operator=(const ScreenshotCapture&) = delete;

    void EndFrame() override;
    bool done() const { return done_; }

private:
    Engine& engine_;
    RenderSystem& renderer_;
    std::string path_;
    double at_;
    bool done_ = false;
};

/// 8-bit RGBA, top row first. False (with the reason logged) when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const Color32* pixels);

}  // namespace korvel
