#include "model/safefilewriter.h"

#include <cerrno>
#include <climits>
#include <optional>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/xmlresult.h"

namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kTemporaryNameAttempts = 100;
constexpr mode_t kNewFileMode = 0666;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LeafOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save to path must replace: path itself, or the end of its chain of symbolic links
// (which may not exist yet). Nothing for a loop of links or an unreadable link.
std::optional<std::string> FollowLinks(std::string path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0 || static_cast<std::size_t>(length) >= sizeof target) {
            return std::nullopt;
        }
        const std::string link(target, static_cast<std::size_t>(length));
        path = link.starts_with('/') ? link : FolderOf(path) + "/" + link;
    }
    return std::nullopt;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new, empty file beside target with a name no other file has; its descriptor, or -1.
int CreateTemporaryBeside(const std::string& target, std::string& temporaryPath) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::string prefix = FolderOf(target) + "/." + LeafOf(target) + ".";
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporaryPath = prefix + std::to_string(random() % 1000000000ULL) + ".tmp";
        const int fd =
            ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Gives the new file the old file's permission bits and, where allowed, its owner and group.
bool KeepAttributes(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
        return false;
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Flushes the folder's entry for the renamed file; a folder that cannot be flushed is no error.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Fills the file, flushes it to disk and closes it: XML_OK, the filler's code, or XML_WRITE_FAILED.
int FillAndClose(int fd, const std::optional<struct stat>& old, const TFileFiller& fill) {
    int result = !old || KeepAttributes(fd, *old) ? XML_OK : XML_WRITE_FAILED;
    if (result == XML_OK) {
        TFileByteSink sink(fd);
        result = fill(sink);
        if (result == XML_OK && (sink.Failed() || ::fsync(fd) != 0)) {
            result = XML_WRITE_FAILED;
        }
    }
    const bool closed = ::close(fd) == 0;
    if (result == XML_OK && !closed) {
        return XML_WRITE_FAILED;
    }
    return result;
}

}  // namespace

void TFileByteSink::Append(std::string_view bytes) { m_bFailed = m_bFailed || !WriteAll(m_fd, bytes); }

int TSafeFileWriter::Write(const std::string& path, const TFileFiller& fill) const {
    const std::optional<std::string> target = FollowLinks(path);
    if (!target) {
        return XML_CANNOT_OPEN_OUTPUT;
    }
    std::optional<struct stat> old;
    struct stat status {};
    if (::stat(target->c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) {
            return XML_CANNOT_OPEN_OUTPUT;
        }
        old = status;
    } else if (errno != ENOENT) {
        return XML_CANNOT_OPEN_OUTPUT;
    }
    std::string temporaryPath;
    const int fd = CreateTemporaryBeside(*target, temporaryPath);
    if (fd < 0) {
        return XML_CANNOT_OPEN_OUTPUT;
    }
    int result = FillAndClose(fd, old, fill);
    if (result == XML_OK && ::rename(temporaryPath.c_str(), target->c_str()) != 0) {
        result = XML_WRITE_FAILED;
    }
    if (result != XML_OK) {
        ::unlink(temporaryPath.c_str());
        return result;
    }
    SyncFolder(FolderOf(*target));
    return XML_OK;
}
