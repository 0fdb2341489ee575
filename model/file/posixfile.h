#pragma once

#include <optional>
#include <string>
#include <string_view>

// Small helpers around the POSIX file calls that saving uses, each retrying on EINTR.

// Writes every byte to fd at its current position; false on an error.
bool WriteAll(int fd, std::string_view bytes);
// Writes every byte to fd from offset 0 on, then cuts the file to their length and flushes it
// to disk; false on an error (the file may then hold part of the bytes).
bool OverwriteAll(int fd, std::string_view bytes);
// errno of the last write of this thread that WriteAll or OverwriteAll saw fail, 0 when none
// failed since ClearLastWriteError; so a failed save can say why.
int LastWriteError();
void ClearLastWriteError();
// Reads fd from offset 0 to its end; nothing on a read error or when memory runs out.
std::optional<std::string> ReadAll(int fd);

// The folder of a path ("." for a bare name, "/" for a name in the root); its last part is
// FileNamePart (base/filename.h).
std::string FolderOf(const std::string& path);
// The file a save to path must write: path itself, or the end of its chain of symbolic links
// (which may not exist yet). Nothing for a loop of links or an unreadable link.
std::optional<std::string> FollowLinks(std::string path);
// Flushes a folder's entries to disk; a folder that cannot be flushed is no error.
void SyncFolder(const std::string& folder);

// An open file descriptor, closed when it goes.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd = -1) : m_fd(fd) {}
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    ~TFileDescriptor() { Close(); }

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Closes the descriptor held and holds fd instead.
    void Reset(int fd) {
        Close();
        m_fd = fd;
    }
    // Closes now; false when close reports an error (a late write error on some file systems).
    bool Close();

private:
    int m_fd;
};
