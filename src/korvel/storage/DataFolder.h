#pragma once

#include <filesystem>
#include <string_view>

namespace korvel {

/// The persistent data folder: saves, settings, logs. `$XDG_DATA_HOME/<app>` (or `~/.local/share/<app>`)
/// unless the command line names a folder.
class DataFolder {
public:
    /// Picks the folder and creates it. Returns an empty path (and logs) when it cannot be created.
    static std::filesystem::path Resolve(std::string_view appName, const std::filesystem::path& override = {});
};

}  // namespace korvel
