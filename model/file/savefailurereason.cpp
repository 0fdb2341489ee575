/*
 * Finds the words for a failed save by following links to the real target and then branching on
 * the result code. A target that could not be opened is examined on disk; otherwise the thread's
 * last write error decides, then a full folder, then the general text for the code.
 */
#include "model/file/savefailurereason.h"

#include <cerrno>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "model/file/fileerrortext.h"
#include "model/file/posixfile.h"
#include "model/xmlresult.h"

namespace {

bool FolderIsFull(const std::string& folder) {
    struct statvfs status {};
    return ::statvfs(folder.c_str(), &status) == 0 && status.f_bavail == 0;
}

std::u16string WhyNotWritable(const std::string& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) {
            return FileErrorText(kNotRegularFile);
        }
        if (::access(target.c_str(), W_OK) == 0) {
            return FileErrorText(EACCES);
        }
        // errno still comes from the access call above, so no other call may be put between them.
        if (errno == EROFS) {
            return FileErrorText(EROFS);
        }
        // Mode 0444 has no write bit for anyone and reads as a read-only file; 0644 owned by
        // another user is a matter of permission.
        return (status.st_mode & 0222) == 0 ? u"read-only file" : FileErrorText(EACCES);
    }
    if (errno != ENOENT) {
        return FileErrorText(errno);
    }
    const std::string folder = FolderOf(target);
    if (::access(folder.c_str(), F_OK) != 0) {
        return u"no such folder";
    }
    return ::access(folder.c_str(), W_OK | X_OK) != 0 && errno == EROFS ? FileErrorText(EROFS) : FileErrorText(EACCES);
}

}  // namespace

std::u16string SaveFailureReason(int code, const std::string& path) {
    const std::string target = FollowLinks(path).value_or(path);
    if (code == XML_CANNOT_OPEN_OUTPUT) {
        return WhyNotWritable(target);
    }
    if (const int error = LastWriteError(); error != 0) {
        return FileErrorText(error);
    }
    return FolderIsFull(FolderOf(target)) ? FileErrorText(ENOSPC) : std::u16string(XMLResultText(code));
}
