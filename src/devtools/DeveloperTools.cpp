/*
 * Builds the console with the game's commands, and in a window with graphics places the overlay
 * between the device's events and the input.
 */
#include "devtools/DeveloperTools.h"

#include <algorithm>

#include "devtools/DeveloperConsole.h"
#include "devtools/GameCommands.h"
#include "korvel/app/Device.h"
#include "korvel/input/Input.h"
#include "korvel/input/InputEvent.h"
#include "korvel/render/RenderSystem.h"
#if DASHVALE_HAVE_IMGUI
#include "devtools/DevOverlay.h"
#endif

namespace dashvale::devtools {

DeveloperTools::DeveloperTools(korvel::Engine& engine, korvel::RenderSystem& renderer, korvel::Input& input,
                               korvel::Device& device, const std::filesystem::path& dataFolder)
    : console_(std::make_unique<DeveloperConsole>(engine, &renderer,
                                                  dataFolder.empty() ? dataFolder : dataFolder / "screenshots")),
      device_(device),
      input_(input) {
    AddGameCommands(*console_);
#if DASHVALE_HAVE_IMGUI
    if (!device.headless() && renderer.hasGraphics()) {
        // Readable on a phone-sized window and on a desktop-sized one alike.
        const float fontPixels = std::clamp(static_cast<float>(device.drawableHeight()) / 50.0f, 14.0f, 40.0f);
        // The font is a fiftieth of the drawable height within limits: 1000 gives 20, while 600
        // gives 12, raised to 14.
        overlay_ = std::make_unique<DevOverlay>(*console_, renderer, input, fontPixels);
        device.SetInputSink(overlay_.get());
    }
#endif
}

DeveloperTools::~DeveloperTools() {
    // Runs before the members are destroyed, so the device never keeps a pointer to a deleted
    // overlay.
    if (overlay_) device_.SetInputSink(&input_);
}

}  // namespace dashvale::devtools
