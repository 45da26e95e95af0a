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
    /// When the rename becomes durable. The file's own flush before the rename is what makes the replacement
    /// all-or-nothing; syncing the folder only decides whether a power cut can still bring back the previous
    /// whole file. A writer that replaces files often syncs the folder once for a batch of them.
    enum class FolderSync { Now, Later };

    struct WriteResult {
        bool ok = false;
        std::string error;  ///< what failed, for the caller's log; empty when `ok`

        explicit operator bool() const { return ok; }
    };

    /// Logs nothing: a caller that retries decides how often a failure is worth a line. The temporary file is
    /// made new (a stale one, or a link planted in its place, is removed first and never followed), so the
    /// write cannot land anywhere but beside `path`.
    static WriteResult Write(const std::filesystem::path& path, std::string_view content,
                             FolderSync folderSync = FolderSync::Now);
    /// Makes the renames done so far in `folder` durable. A filesystem that cannot sync a folder is no failure.
    static WriteResult SyncFolder(const std::filesystem::path& folder);
    /// The whole file through `FileReader` with its default limits; none for any failure.
    static std::optional<std::string> Read(const std::filesystem::path& path);
};

}  // namespace korvel
