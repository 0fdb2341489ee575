#pragma once

#include <functional>
#include <string>
#include <string_view>

// Receives a new file's bytes in order. After a failed write it drops what follows and reports
// the failure, so a producer may write on and look once at the end.
class TFileByteSink {
public:
    explicit TFileByteSink(int fd) : m_fd(fd) {}

    void Append(std::string_view bytes);
    bool Failed() const { return m_bFailed; }

private:
    int m_fd;
    bool m_bFailed = false;
};

// Produces a new file's content into the sink: XML_OK, or a result code for a failure of its own.
// It must not throw.
using TFileFiller = std::function<int(TFileByteSink&)>;

// Replaces a file's content without ever leaving it half written: the bytes go to a new
// temporary file in the same folder, which is flushed to disk and then renamed over the target.
// A symbolic link is followed (its target is replaced, the link stays a link), and the target's
// permission bits are kept (a new file gets the usual bits of the process's umask).
class TSafeFileWriter {
public:
    // XML_OK on success; XML_CANNOT_OPEN_OUTPUT when the target cannot be written (missing
    // folder, a folder or other non-regular file in its place, no permission to create the
    // temporary file); XML_WRITE_FAILED when writing, flushing or renaming failed after the
    // temporary file was made; the filler's own code when it fails. On failure every existing
    // file is as it was and no temporary file remains. The file's new content is what fill puts
    // into the sink.
    int Write(const std::string& path, const TFileFiller& fill) const;
};
