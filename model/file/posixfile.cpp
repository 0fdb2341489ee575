/*
 * Wraps the POSIX calls for reading, overwriting and flushing files, so that interrupted reads,
 * writes and truncations are repeated and failures come back as return values. A failed write,
 * truncation or flush also leaves its errno in a variable of the thread. A later success does not
 * reset it, so it has to be cleared before a save whose failure is to be explained. Reading or
 * overwriting a whole file seeks to offset 0 first and moves the descriptor's position.
 */
#include "model/file/posixfile.h"

#include <cerrno>
#include <climits>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bounds the walk along symbolic links, so that links pointing at each other end in nothing
// instead of an endless loop.
constexpr int kMaxLinkHops = 40;
constexpr std::size_t kReadChunk = 1 << 16;

thread_local int t_nLastWriteError = 0;

}  // namespace

int LastWriteError() { return t_nLastWriteError; }

void ClearLastWriteError() { t_nLastWriteError = 0; }

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            t_nLastWriteError = errno;
            return false;
        }
        // write may take fewer bytes than asked; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool OverwriteAll(int fd, std::string_view bytes) {
    if (::lseek(fd, 0, SEEK_SET) != 0 || !WriteAll(fd, bytes)) {
        return false;
    }
    // The cut follows the write: 6 new bytes over 10 old ones leave 4 stale bytes at the end until
    // the length is set to 6.
    int truncated = 0;
    do {
        truncated = ::ftruncate(fd, static_cast<off_t>(bytes.size()));
    } while (truncated != 0 && errno == EINTR);
    if (truncated != 0 || ::fsync(fd) != 0) {
        t_nLastWriteError = errno;
        return false;
    }
    return true;
}

std::optional<std::string> ReadAll(int fd) {
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        return std::nullopt;
    }
    try {
        std::string bytes;
        char chunk[kReadChunk];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got == 0) {
                return bytes;
            }
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return std::nullopt;
            }
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> FollowLinks(std::string path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        // readlink cuts a long target without an error, so a completely filled buffer counts as a
        // failure.
        if (length < 0 || static_cast<std::size_t>(length) >= sizeof target) {
            return std::nullopt;
        }
        const std::string link(target, static_cast<std::size_t>(length));
        // A relative target counts from the link's own folder: "/a/b.xml" pointing to "../c.xml"
        // becomes "/a/../c.xml".
        path = link.starts_with('/') ? link : FolderOf(path) + "/" + link;
    }
    return std::nullopt;
}

void SyncFolder(const std::string& folder) {
    const TFileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen()) {
        ::fsync(fd.Get());
    }
}

bool TFileDescriptor::Close() {
    if (m_fd < 0) {
        return true;
    }
    const int fd = m_fd;
    m_fd = -1;
    // Linux releases the descriptor even when close fails; it is never closed twice.
    return ::close(fd) == 0;
}
