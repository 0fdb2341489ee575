#include "model/file/inplacefilewriter.h"

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

#include "model/file/posixfile.h"
#include "model/xmlresult.h"

namespace {

// Reserves disk space for size bytes without changing the file's length, so that a full disk
// shows before any old byte is overwritten; a file system that cannot reserve is no error.
bool ReserveSpace(int fd, std::size_t size) {
    if (size == 0) {
        return true;
    }
    int reserved = 0;
    do {
        reserved = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
    } while (reserved != 0 && errno == EINTR);
    return reserved == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

bool IsSameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

int TInPlaceFileWriter::Write(const std::string& target, const struct stat& expected, const TFileFiller& fill) const {
    const TFileDescriptor fd(::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode) || !IsSameFile(status, expected)) {
        return XML_CANNOT_OPEN_OUTPUT;
    }
    const std::optional<std::string> old = ReadAll(fd.Get());
    if (!old) {
        return XML_CANNOT_OPEN_OUTPUT;
    }
    std::string fresh;
    TFileByteSink sink(fresh);
    if (const int result = fill(sink); result != XML_OK) {
        return result;
    }
    if (sink.Failed() || !ReserveSpace(fd.Get(), fresh.size())) {
        return XML_WRITE_FAILED;
    }
    if (OverwriteAll(fd.Get(), fresh)) {
        return XML_OK;
    }
    OverwriteAll(fd.Get(), *old);
    return XML_WRITE_FAILED;
}
