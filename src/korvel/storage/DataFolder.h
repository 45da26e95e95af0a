#pragma once

#include <filesystem>
#include <string_view>

namespace korvel {

/// The persistent data folder: saves, settings, logs. `$XDG_DATA_HOME/<app>` (or `~/.local/share/<app>`)
/// unless the command line names a folder.
class DataFolder {
public:
    /// Picks the folder and creates it. Returns an empty path (and logs) when it cannot be created. Without a
    /// home folder it falls back to `PrivateTemporary(appName)`.
    static std::filesystem::path Resolve(std::string_view appName, const std::filesystem::path& override = {});

    /// `<temp>/<name>` when that is a real folder of this user that nobody else may enter (mode 0700), made so
    /// if it is not there. Anything else at that path (another user's folder, a symbolic link, a folder open
    /// to others) could let another local user plant links to the player's files, so a fresh private folder
    /// `<temp>/<name>-XXXXXX` is made instead and named in the log. Empty (and logged) when neither works.
    static std::filesystem::path PrivateTemporary(std::string_view name);
};

}  // namespace korvel
