#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Replaces a file's content without ever leaving it half written: the bytes go to a new
// temporary file in the same folder, which is flushed to disk and then renamed over the target.
// A symbolic link is followed (its target is replaced, the link stays a link), and the target's
// permission bits are kept (a new file gets the usual bits of the process's umask).
class TSafeFileWriter {
public:
    // 0 on success; 8 when the target cannot be written (missing folder, a folder or other
    // non-regular file in its place, no permission to create the temporary file); 21 when
    // writing, flushing or renaming failed after the temporary file was made. On failure every
    // existing file is as it was and no temporary file remains.
    // The file's new content is the pieces one after the other.
    int Write(const std::string& path, std::initializer_list<std::string_view> pieces) const;
};
