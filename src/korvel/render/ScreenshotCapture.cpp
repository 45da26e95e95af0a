/*
 * Waits through EndFrame until the game clock reaches a set time, then reads the renderer's last
 * frame once and writes it as a PNG.
 */
#include "korvel/render/ScreenshotCapture.h"

#include <vector>

#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/render/RenderSystem.h"

namespace korvel {

ScreenshotCapture::ScreenshotCapture(Engine& engine, RenderSystem& renderer, std::string path, double atGameSeconds)
    : engine_(engine), renderer_(renderer), path_(std::move(path)), at_(atGameSeconds) {
    engine_.AddSystem(this);
}

ScreenshotCapture::~ScreenshotCapture() { engine_.RemoveSystem(this); }

void ScreenshotCapture::EndFrame() {
    // The small tolerance lets a clock that rounding left just short, such as 1.9999999999 for 2,
    // count as reached.
    if (done_ || Time::timeAsDouble + 1e-9 < at_) return;
    // Set before reading, so a failed attempt is not repeated either.
    done_ = true;
    std::vector<Color32> pixels;
    int width = 0;
    int height = 0;
    if (!renderer_.ReadPixels(pixels, width, height)) {
        Log::Warning("No screenshot: there is no window to read the frame from");
        return;
    }
    if (WritePng(path_, width, height, pixels.data())) {
        Log::Info("Screenshot ", path_, " (", width, "x", height, ") at ", Time::timeAsDouble, " s");
    }
}

}  // namespace korvel
