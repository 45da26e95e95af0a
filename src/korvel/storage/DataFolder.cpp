#include "korvel/storage/DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "korvel/core/Log.h"

namespace korvel {
namespace {

/// Whether `folder` itself (not a link to one) is a folder of this user closed to everyone else.
bool IsPrivateFolder(const std::filesystem::path& folder) {
    struct stat seen {};
    return ::lstat(folder.c_str(), &seen) == 0 && S_ISDIR(seen.st_mode) && seen.st_uid == ::geteuid() &&
           (seen.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

std::filesystem::path DataFolder::Resolve(std::string_view appName, const std::filesystem::path& override) {
    std::filesystem::path folder;
    if (!override.empty()) {
        folder = override;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        folder = std::filesystem::path(xdg) / appName;  // XDG says a relative value is to be ignored
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".local" / "share" / appName;
    } else {
        return PrivateTemporary(appName);
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        Log::Error("Cannot use the data folder ", folder.string(), ": ", error.message());
        return {};
    }
    return folder;
}

std::filesystem::path DataFolder::PrivateTemporary(std::string_view name) {
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) temp = "/tmp";
    const std::filesystem::path folder = temp / name;
    // mkdir applies the mode atomically; a folder made by someone else in between fails the check below.
    if (::mkdir(folder.c_str(), S_IRWXU) == 0 || errno == EEXIST) {
        if (IsPrivateFolder(folder)) return folder;
    }
    std::string pattern = (temp / name).string() + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        Log::Error("Cannot make a private data folder in ", temp.string(), ": ", std::strerror(errno));
        return {};
    }
    Log::Warning(folder.string(), " is not a private folder of this user; using ", pattern, " instead");
    return pattern;
}

}  // namespace korvel
