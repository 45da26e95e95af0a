#include "korvel/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "korvel/storage/FileReader.h"

namespace korvel {
namespace {

bool WriteAll(int fd, std::string_view content) {
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

AtomicFile::WriteResult Failed(std::string_view what, const std::filesystem::path& file, int error) {
    return {false, std::string(what) + " " + file.string() + ": " + std::strerror(error)};
}

}  // namespace

AtomicFile::WriteResult AtomicFile::Write(const std::filesystem::path& path, std::string_view content,
                                          FolderSync folderSync) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    // Left by a write that was cut short, or put there by someone else: either way it is not ours to follow.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return Failed("Cannot remove", temporary, errno);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return Failed("Cannot write", temporary, errno);

    // A full disk shows in write, in fsync (delayed allocation) or only in close (some network filesystems).
    int error = 0;
    if (!WriteAll(fd, content) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Failed("Cannot write", temporary, error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        return Failed("Cannot replace", path, error);
    }
    if (folderSync == FolderSync::Later) return {true, {}};
    return SyncFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
}

AtomicFile::WriteResult AtomicFile::SyncFolder(const std::filesystem::path& folder) {
    // Filesystems that cannot sync a folder say EINVAL; that is not a failure.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Failed("Cannot open", folder, errno);
    const int error = ::fsync(dir) != 0 && errno != EINVAL ? errno : 0;
    ::close(dir);
    if (error != 0) return Failed("Cannot sync", folder, error);
    return {true, {}};
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    FileReader::Result result = FileReader::Read(path);
    if (!result) return std::nullopt;
    return std::move(result.text);
}

}  // namespace korvel
