#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace korvel {

/// Reads whole files the game did not write this run (saves, settings, tuning) without trusting what sits at
/// the path: only a regular file is read, never more than a limit, and nothing can block. A FIFO, a device
/// such as /dev/zero, a directory or a symlink loop is refused with its reason instead of hanging the game or
/// filling its memory.
class FileReader {
public:
    FileReader() = delete;

    static constexpr std::size_t DEFAULT_MAX_BYTES = std::size_t{8} << 20;

    enum class Error {
        None,
        Missing,         ///< nothing at the path: the normal first run
        NotRegularFile,  ///< a directory, FIFO, device, socket, or a symlink where none is followed
        TooBig,          ///< larger than the limit
        Unreadable,      ///< present but may not be opened (permission, too many links, ...)
        ReadError,       ///< opened, but reading failed part-way
    };

    struct Options {
        std::size_t maxBytes = DEFAULT_MAX_BYTES;
        /// Files in the data folder are the game's own and are never reached through a link; a file the user
        /// names on the command line may be.
        bool followSymlinks = false;
    };

    struct Result {
        Error error = Error::None;
        std::string text;    ///< the whole file when `error` is None
        std::string reason;  ///< for the log when `error` is not None: what was found, or the system's message

        explicit operator bool() const { return error == Error::None; }
    };

    static Result Read(const std::filesystem::path& path, const Options& options);
    static Result Read(const std::filesystem::path& path) { return Read(path, Options{}); }
};

}  // namespace korvel
