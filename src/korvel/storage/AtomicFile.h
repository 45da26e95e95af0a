#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

/// Whole-file reads and writes. A write goes to a temporary file beside the target, is flushed to disk and
/// then renamed over the target, so a crash mid-write leaves either the old file or the new one, never half.
class AtomicFile {
public:
    static bool Write(const std::filesystem::path& path, std::string_view content);
    static std::optional<std::string> Read(const std::filesystem::path& path);
};

}  // namespace korvel
