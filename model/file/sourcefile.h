#pragma once

#include <cstdint>
#include <string>

#include <sys/stat.h>

#include "model/file/posixfile.h"

class TFileByteSink;

// The file a document was read from, held open while the document lives, so that a save can copy
// the parts nobody changed from the file's own bytes (model/layout/patchwriter.h). A save that replaces
// the file by renaming leaves this one unnamed but whole: the descriptor still reads the bytes the
// document was read from (and the disk keeps them until the document closes).
//
// The file is trusted only while it is as it was when the document was read: the same size,
// modification and status-change times. A program that writes to it meanwhile (or a save that
// rewrites it in place) makes it untrusted for good, and saves then write the whole document
// from the model.
class TSourceFile {
public:
    // Opens the regular file at path for reading; false when it cannot (IsOpen() stays false).
    bool Open(const std::string& path);
    bool IsOpen() const { return m_fd.IsOpen(); }
    // True when fd names the same file as the one held.
    bool IsSameFile(int fd) const;
    // True while the file is as it was when opened.
    bool IsUnchanged() const;
    // After a save that renamed a new file over this one's name: the file lost its name, which
    // changes its status time only; notes that, when nothing else changed.
    void NoteUnlinked();
    void Close() { m_fd.Reset(-1); }
    std::uint64_t Size() const { return static_cast<std::uint64_t>(m_state.st_size); }

    // Reads count bytes from offset into out; false on a read error or a short file.
    bool ReadAt(std::uint64_t offset, std::size_t count, std::string& out) const;
    // Appends the bytes from begin to end to sink, in pieces; false on a read error.
    bool CopyTo(std::uint64_t begin, std::uint64_t end, TFileByteSink& sink) const;

private:
    TFileDescriptor m_fd;
    struct stat m_state {};
};
