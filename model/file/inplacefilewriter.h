#pragma once

#include <string>

#include <sys/stat.h>

#include "model/file/filebytesink.h"
#include "model/file/filefiller.h"

// Rewrites an existing file through its own inode, for the saves that a new file renamed over
// it would harm: a folder the user may not write, a file with more than one hard link (every
// name must see the new content), an owner or group the user cannot give a new file. The file
// keeps its inode, links, owner, group and permission bits.
//
// Nothing is touched until both the old bytes (read back into memory) and the new ones (the
// whole filled content, in memory) are at hand; then space for the new content is reserved
// where the file system can, the new bytes are written over the old, the file is cut to their
// length and flushed. When that fails (a full disk, a file size limit) the old bytes are written
// back the same way. Memory: the old and the new content at once. A process killed while the
// bytes are copied over can leave the file part new and part old; the renaming path, which
// cannot be, is taken wherever it does no harm.
class TInPlaceFileWriter {
public:
    // target is a regular file whose lstat was expected (a different file found there, a file
    // the user may not read and write: XML_CANNOT_OPEN_OUTPUT, nothing touched). XML_OK; the
    // filler's own code or XML_WRITE_FAILED (memory) with the file untouched; XML_WRITE_FAILED
    // when writing failed and the old bytes were put back.
    int Write(const std::string& target, const struct stat& expected, const TFileFiller& fill) const;
};
