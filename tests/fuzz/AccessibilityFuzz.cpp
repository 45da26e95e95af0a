// The accessibility options: any bytes in Accessibility.json. No option is read as on from a file that does not
// say "true", reading never throws, and choices the game stores read back whole.

#include <cstddef>
#include <cstdint>
#include <string>

#include "accessibility/AccessibilityOptions.h"
#include "korvel/core/Engine.h"
#include "korvel/ui/UiSettings.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static korvel::Engine engine;
    static korvel::UiSettings ui(engine);
    const std::filesystem::path& folder = dashvale::fuzz::ScratchFolder();
    dashvale::fuzz::ClearScratchFolder();
    dashvale::fuzz::QuietLog().Clear();
    const std::string_view text = dashvale::fuzz::AsText(data, size);
    dashvale::fuzz::WriteRaw(folder / dashvale::AccessibilityOptions::FILE_NAME, text);

    using Choices = dashvale::AccessibilityOptions::Choices;
    dashvale::AccessibilityOptions options(engine, folder, &ui);
    const Choices read = options.choices();
    const bool anyOn = read.reducedMotion || read.colorBlindTrack || read.largerText;
    if (anyOn && text.find("true") == std::string_view::npos) {
        dashvale::fuzz::Fail("an option was read as on from a file that never says true");
    }
    if (ui.textScale < 1.0f || ui.textScale > korvel::UiSettings::MAX_TEXT_SCALE) {
        dashvale::fuzz::Fail("the text scale left its range");
    }
    const Choices flipped{!read.reducedMotion, !read.colorBlindTrack, !read.largerText};
    options.Set(flipped);
    if (!(dashvale::AccessibilityOptions(engine, folder, &ui).choices() == flipped)) {
        dashvale::fuzz::Fail("the stored choices did not read back");
    }
    return 0;
}
