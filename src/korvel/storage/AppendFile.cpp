/*
 * Opens the file afresh for each call, writes the text at its end and returns the first error as a
 * message. A failure midway leaves the part already written in the file.
 */
#include "korvel/storage/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvel {
namespace {

std::string Failure(std::string_view what, const std::filesystem::path& path, std::string_view reason) {
    return std::string(what) + " " + path.string() + ": " + std::string(reason);
}

}  // namespace

std::string AppendFile::Append(const std::filesystem::path& path, std::string_view text) {
    // `O_NONBLOCK` keeps the open from waiting on a FIFO.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                          0600);
    if (fd < 0) return Failure("Cannot open", path, std::strerror(errno));
    struct stat opened {};
    // Asks about the open descriptor, not the path, so the answer concerns the very file written
    // below.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return Failure("Cannot append to", path, "not a regular file");
    }
    int error = 0;
    // One `write` may take only part of the text, so the loop goes on from there.
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    return error == 0 ? std::string() : Failure("Cannot append to", path, std::strerror(error));
}

}  // namespace korvel
