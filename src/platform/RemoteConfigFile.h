#pragma once

#include <cstddef>
#include <filesystem>

#include "config/NorvanGameConfig.h"

namespace dashvale {

/// How the desktop SDK receives its remote tuning: a JSON object keyed by field names, laid over the
/// built-in defaults. An explicitly named file wins over `remote_config.json` in the data folder.
class RemoteConfigFile {
public:
    RemoteConfigFile() = delete;

    static constexpr const char* FILE_NAME = "remote_config.json";
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{8} << 20;

    /// A missing data-folder file is the normal case and stays quiet; a missing named file, anything but a
    /// regular file within the size limit, or a file that is not a JSON object, is logged and the defaults
    /// stay.
    static NorvanGameConfig Load(const std::filesystem::path& namedFile, const std::filesystem::path& dataFolder);
};

}  // namespace dashvale
