#include "korvel/storage/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

namespace korvel {
namespace {

using Result = FileReader::Result;
using Error = FileReader::Error;

Result Failure(Error error, std::string reason) { return Result{error, {}, std::move(reason)}; }

std::string WhatIsThere(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory, not a file";
    if (S_ISFIFO(mode)) return "a FIFO, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    if (S_ISLNK(mode)) return "a symbolic link, not a file";
    return "not a regular file";
}

Result TooBig(std::size_t maxBytes) {
    return Failure(Error::TooBig, "larger than the limit of " + std::to_string(maxBytes) + " bytes");
}

/// Why a look at the path or its opening failed, from errno.
Result OpenFailure(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return Failure(Error::Missing, std::strerror(error));
        // Without following links this is a link itself; with following, a loop of them.
        case ELOOP: return Failure(Error::NotRegularFile, "a symbolic link, not a file");
        case ENXIO: return Failure(Error::NotRegularFile, "a socket or device, not a file");
        default: return Failure(Error::Unreadable, std::strerror(error));
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool Larger(off_t size, std::size_t maxBytes) { return size > 0 && static_cast<std::uintmax_t>(size) > maxBytes; }

}  // namespace

FileReader::Result FileReader::Read(const std::filesystem::path& path, const Options& options) {
    // Look before opening: opening a device or a FIFO can itself block or have effects.
    struct stat seen {};
    if ((options.followSymlinks ? ::stat(path.c_str(), &seen) : ::lstat(path.c_str(), &seen)) != 0) {
        return OpenFailure(errno);
    }
    if (!S_ISREG(seen.st_mode)) return Failure(Error::NotRegularFile, WhatIsThere(seen.st_mode));
    if (Larger(seen.st_size, options.maxBytes)) return TooBig(options.maxBytes);

    // O_NONBLOCK and the second look after opening cover a file swapped for a FIFO or a link in between.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (options.followSymlinks ? 0 : O_NOFOLLOW);
    const Descriptor file(::open(path.c_str(), flags));
    if (file.get() < 0) return OpenFailure(errno);
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0) return Failure(Error::Unreadable, std::strerror(errno));
    if (!S_ISREG(opened.st_mode)) return Failure(Error::NotRegularFile, WhatIsThere(opened.st_mode));
    if (Larger(opened.st_size, options.maxBytes)) return TooBig(options.maxBytes);

    // The size is only a hint (a file may grow while it is read, and some report 0), so the limit holds on
    // what is actually read.
    Result result;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failure(Error::ReadError, std::strerror(errno));
        }
        if (n == 0) break;
        if (result.text.size() + static_cast<std::size_t>(n) > options.maxBytes) return TooBig(options.maxBytes);
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    return result;
}

}  // namespace korvel
