#include "korvel/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "korvel/core/Log.h"

namespace korvel {

std::filesystem::path DataFolder::Resolve(std::string_view appName, const std::filesystem::path& override) {
    std::filesystem::path folder;
    if (!override.empty()) {
        folder = override;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        folder = std::filesystem::path(xdg) / appName;  // XDG says a relative value is to be ignored
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".local" / "share" / appName;
    } else {
        folder = std::filesystem::temp_directory_path() / appName;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        Log::Error("Cannot use the data folder ", folder.string(), ": ", error.message());
        return {};
    }
    return folder;
}

}  // namespace korvel
