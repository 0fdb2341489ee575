#include "model/safefilewriter.h"

#include "base/filename.h"

#include <cerrno>
#include <mutex>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "model/file/inplacefilewriter.h"
#include "model/file/posixfile.h"
#include "model/saveleftovers.h"
#include "model/xmlresult.h"

namespace {

constexpr mode_t kNewFileMode = 0666;
// The replacement of an existing file is private to its owner until it has the old file's
// owner and bits.
constexpr mode_t kReplacementMode = 0600;

// Held through every save, so that a temporary file named for this process belongs to the save
// under way or to an earlier process with the same id.
std::mutex& SaveLock() {
    static std::mutex lock;
    return lock;
}

enum class TKeepResult { Kept, OwnerNotKept, Failed };

// Gives the new file the old file's owner, group and permission bits.
TKeepResult KeepAttributes(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        return errno == EPERM ? TKeepResult::OwnerNotKept : TKeepResult::Failed;
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? TKeepResult::Kept : TKeepResult::Failed;
}

// Whether a new file renamed over the old one would lose what the user has, or cannot be made.
bool RenamingWouldHarm(const struct stat& old, const std::string& folder) {
    return old.st_nlink > 1 || ::access(folder.c_str(), W_OK | X_OK) != 0;
}

int Fill(int fd, const TFileFiller& fill) {
    TFileByteSink sink(fd);
    const int result = fill(sink);
    return result == XML_OK && sink.Failed() ? XML_WRITE_FAILED : result;
}

}  // namespace

int TSafeFileWriter::Write(const std::string& path, const TFileFiller& fill) const {
    const std::lock_guard<std::mutex> saving(SaveLock());
    const std::optional<std::string> target = FollowLinks(path);
    if (!target) {
        return XML_CANNOT_OPEN_OUTPUT;
    }
    struct stat old {};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        return XML_CANNOT_OPEN_OUTPUT;
    }
    if (exists && (!S_ISREG(old.st_mode) || ::access(target->c_str(), W_OK) != 0)) {
        return XML_CANNOT_OPEN_OUTPUT;
    }
    const std::string folder = FolderOf(*target);
    RemoveLeftovers(folder, FileNamePart(*target));
    if (exists && RenamingWouldHarm(old, folder)) {
        return TInPlaceFileWriter().Write(*target, old, fill);
    }
    return WriteByRenaming(*target, exists ? &old : nullptr, fill);
}

int TSafeFileWriter::WriteByRenaming(const std::string& target, const struct stat* old, const TFileFiller& fill) const {
    TReplacementFile file;
    if (!file.Open(target, m_naming, old ? kReplacementMode : kNewFileMode)) {
        return XML_CANNOT_OPEN_OUTPUT;
    }
    if (old) {
        const TKeepResult kept = KeepAttributes(file.Descriptor(), *old);
        if (kept == TKeepResult::OwnerNotKept) {
            file.Discard();
            return TInPlaceFileWriter().Write(target, *old, fill);
        }
        if (kept == TKeepResult::Failed) {
            return XML_WRITE_FAILED;
        }
    }
    if (const int result = Fill(file.Descriptor(), fill); result != XML_OK) {
        return result;
    }
    return file.Commit() ? XML_OK : XML_WRITE_FAILED;
}
