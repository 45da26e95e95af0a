#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace korvel {

/// Appends to a journal-like file (one line per event) that lives in a folder the game owns. The file is
/// made if missing; a symbolic link, FIFO or device at the path is refused, so a planted link cannot aim the
/// game's writes at another file and nothing can block.
class AppendFile {
public:
    AppendFile() = delete;

    /// An empty string when all of `text` reached the file, else what failed (a full disk included).
    static std::string Append(const std::filesystem::path& path, std::string_view text);
};

}  // namespace korvel
