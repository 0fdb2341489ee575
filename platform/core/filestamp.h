// What a file on disk is at one moment, as far as telling a change of its content goes: whether it
// exists, which file it is (device and inode: a file replaced by a rename is another one) and its
// size and time of last change. Two stamps of one path differ when anything wrote, replaced,
// truncated or removed the file between them; a change of its owner or permissions alone leaves
// the stamp as it was. Reading a stamp costs one stat call.
#pragma once

#include <cstdint>
#include <string_view>

struct TFileStamp {
    bool bExists = false;
    std::uint64_t nDevice = 0;
    std::uint64_t nInode = 0;
    std::uint64_t nSize = 0;
    std::int64_t nModifiedNs = 0;  // last change of the content, in nanoseconds since the epoch

    bool operator==(const TFileStamp&) const = default;
};

// The stamp of the file at path now; a path that names nothing (or cannot be read) answers a stamp
// that does not exist.
TFileStamp ReadFileStamp(std::u16string_view path);
