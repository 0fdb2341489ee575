#include "model/file/localfileinputsource.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/file/fdinputstream.h"
#include "model/file/fileerrortext.h"
#include "model/file/utf8path.h"

namespace {

// Opens path for reading if it names a regular file; -1 otherwise, with error set to errno or
// kNotRegularFile. O_NONBLOCK keeps the open of a FIFO from waiting for a writer; it is cleared
// once the file is known to be regular.
int OpenRegularFile(const XMLCh* path, int& error) {
    const auto utf8Path = ToUtf8Path(path);
    if (!utf8Path) {
        error = ENOENT;
        return -1;
    }
    const int fd = ::open(utf8Path->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat status {};
    const int flags = ::fcntl(fd, F_GETFL);
    const bool stated = ::fstat(fd, &status) == 0;
    if (!stated || !S_ISREG(status.st_mode) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = stated && !S_ISREG(status.st_mode) ? kNotRegularFile : errno;
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

TLocalFileInputSource::TLocalFileInputSource(const XMLCh* path, TFileEnds* pEnds, TLoadProgress* pProgress,
                                             TFileLayoutReader* pLayout)
    : m_nFd(OpenRegularFile(path, m_nError)), m_pEnds(pEnds), m_pLayout(pLayout), m_pProgress(pProgress) {
    struct stat status {};
    if (m_nFd >= 0 && ::fstat(m_nFd, &status) == 0) {
        m_nSize = static_cast<unsigned long long>(status.st_size);
    }
    if (path) {
        setSystemId(path);
    }
}

TLocalFileInputSource::~TLocalFileInputSource() {
    if (m_nFd >= 0) {
        ::close(m_nFd);
    }
}

XERCES_CPP_NAMESPACE::BinInputStream* TLocalFileInputSource::makeStream() const {
    // The stream gets a descriptor of its own, as it may outlive the source.
    const int fd = m_nFd < 0 ? -1 : ::fcntl(m_nFd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        return nullptr;
    }
    return new TFdInputStream(fd, m_pEnds, m_pLayout, m_pProgress);
}
