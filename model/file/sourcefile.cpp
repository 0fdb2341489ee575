/*
 * Holds a regular file open together with the fstat result taken at opening, and compares later
 * fstat results with that record to tell whether the file is the same and unchanged. Reads take
 * explicit offsets and leave the descriptor's position alone. Reading does not check for changes
 * itself, so a caller asks for that separately.
 */
#include "model/file/sourcefile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "model/file/filebytesink.h"

namespace {

// Bytes copied per read: large enough for few calls, small enough to borrow little memory.
constexpr std::size_t kCopyChunk = 1 << 20;

bool SameTime(const timespec& left, const timespec& right) {
    return left.tv_sec == right.tv_sec && left.tv_nsec == right.tv_nsec;
}

}  // namespace

bool TSourceFile::Open(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO, which the type check below then rejects.
    m_fd.Reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!m_fd.IsOpen()) {
        return false;
    }
    if (::fstat(m_fd.Get(), &m_state) != 0 || !S_ISREG(m_state.st_mode)) {
        m_fd.Reset(-1);
        return false;
    }
    return true;
}

bool TSourceFile::IsSameFile(int fd) const {
    struct stat other {};
    return m_fd.IsOpen() && ::fstat(fd, &other) == 0 && other.st_dev == m_state.st_dev &&
           other.st_ino == m_state.st_ino;
}

bool TSourceFile::IsUnchanged() const {
    struct stat now {};
    return m_fd.IsOpen() && ::fstat(m_fd.Get(), &now) == 0 && now.st_size == m_state.st_size &&
           SameTime(now.st_mtim, m_state.st_mtim) && SameTime(now.st_ctim, m_state.st_ctim);
}

void TSourceFile::NoteUnlinked() {
    struct stat now {};
    // Going from 1 link to 0 also changes the status time, so the record is renewed here;
    // otherwise IsUnchanged would answer false from then on.
    if (m_fd.IsOpen() && ::fstat(m_fd.Get(), &now) == 0 && now.st_size == m_state.st_size &&
        SameTime(now.st_mtim, m_state.st_mtim) && now.st_nlink < m_state.st_nlink) {
        m_state = now;
    }
}

bool TSourceFile::ReadAt(std::uint64_t offset, std::size_t count, std::string& out) const {
    out.resize(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(m_fd.Get(), out.data() + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the end of the file: 100 bytes asked at offset 950 of a 1000-byte file leave
        // 50 in out and give false.
        if (got <= 0) {
            out.resize(done);
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool TSourceFile::CopyTo(std::uint64_t begin, std::uint64_t end, TFileByteSink& sink) const {
    std::string chunk;
    for (std::uint64_t at = begin; at < end;) {
        // A range of 2.5 MiB goes in pieces of 1, 1 and 0.5 MiB; if a later read fails, the sink
        // keeps the earlier pieces.
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(end - at, kCopyChunk));
        if (!ReadAt(at, count, chunk)) {
            return false;
        }
        sink.Append(chunk);
        at += count;
    }
    return true;
}
