/*
 * Reads a file's identity, size and modification time with one stat call, which follows symbolic
 * links to their target.
 */
#include "platform/core/filestamp.h"

#include "platform/core/pathname.h"

#include <sys/stat.h>

namespace {

// Seconds are widened before multiplying, so the product is computed in 64 bits.
std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + static_cast<std::int64_t>(time.tv_nsec);
}

}  // namespace

TFileStamp ReadFileStamp(std::u16string_view path) {
    TFileStamp stamp;
    const std::optional<std::string> native = NativePath(path);
    struct stat status {};
    // Returning the untouched stamp makes all failed reads compare equal.
    if (!native || ::stat(native->c_str(), &status) != 0) {
        return stamp;
    }
    stamp.bExists = true;
    stamp.nDevice = static_cast<std::uint64_t>(status.st_dev);
    stamp.nInode = static_cast<std::uint64_t>(status.st_ino);
    stamp.nSize = static_cast<std::uint64_t>(status.st_size);
    stamp.nModifiedNs = Nanoseconds(status.st_mtim);
    return stamp;
}
