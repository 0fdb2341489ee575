#include "model/file/replacementfile.h"

#include "base/filename.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "model/saveleftovers.h"

namespace {

constexpr char kOpenDescriptors[] = "/proc/self/fd/";

// O_TMPFILE is not supported where open answers these (EISDIR from kernels that ignore the
// flag and see only O_DIRECTORY).
bool UnnamedNotSupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

bool TReplacementFile::Open(const std::string& target, TNaming naming, mode_t mode) {
    Discard();
    const std::string folder = FolderOf(target);
    m_target = target;
    m_temporaryPath = folder + "/" + TemporaryNameFor(FileNamePart(target), ::getpid());
    // An unnamed file is linked through /proc; without /proc it could not be named at the end.
    if (naming == TNaming::UnnamedWherePossible && ::access(kOpenDescriptors, X_OK) == 0) {
        if (OpenUnnamed(folder, mode)) {
            return true;
        }
        if (!UnnamedNotSupported(errno)) {
            return false;
        }
    }
    m_fd.Reset(::open(m_temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
    m_bNamed = m_fd.IsOpen();
    return m_bNamed;
}

bool TReplacementFile::OpenUnnamed(const std::string& folder, mode_t mode) {
    m_fd.Reset(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    return m_fd.IsOpen();
}

bool TReplacementFile::LinkUnnamed() {
    const std::string self = kOpenDescriptors + std::to_string(m_fd.Get());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_temporaryPath.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    // Linking the descriptor itself needs a privilege, but works without /proc.
    return ::linkat(m_fd.Get(), "", AT_FDCWD, m_temporaryPath.c_str(), AT_EMPTY_PATH) == 0;
}

bool TReplacementFile::Commit() {
    if (!m_fd.IsOpen() || ::fsync(m_fd.Get()) != 0) {
        Discard();
        return false;
    }
    if (!m_bNamed) {
        m_bNamed = LinkUnnamed();
    }
    if (!m_bNamed || !m_fd.Close() || ::rename(m_temporaryPath.c_str(), m_target.c_str()) != 0) {
        Discard();
        return false;
    }
    m_bNamed = false;
    SyncFolder(FolderOf(m_target));
    return true;
}

void TReplacementFile::Discard() {
    m_fd.Close();
    if (m_bNamed) {
        ::unlink(m_temporaryPath.c_str());
        m_bNamed = false;
    }
}
