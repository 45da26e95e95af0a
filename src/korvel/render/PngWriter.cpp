#include <cerrno>
#include <cstring>

#include "korvel/core/Log.h"
#include "korvel/render/ScreenshotCapture.h"

// The one place the PNG writer's code is compiled; static, so it can never clash with another copy.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace korvel {

bool WritePng(const std::string& path, int width, int height, const Color32* pixels) {
    static_assert(sizeof(Color32) == 4, "rows are handed over as tightly packed RGBA");
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels, width * 4)) {
        Log::Error("Cannot write the screenshot ", path, ": ", std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace korvel
