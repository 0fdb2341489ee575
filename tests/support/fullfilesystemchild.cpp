/*
 * Combines a forked child with a private tmpfs mount, so the size limit applies to the work alone
 * and vanishes with the child.
 */
#include "tests/support/fullfilesystemchild.h"

#include <string>

#include <sched.h>
#include <sys/mount.h>

#include "tests/support/forkedchild.h"

namespace {

// Mounts the file system where only this process and its children see it.
bool MountSmallFileSystem(const std::filesystem::path& folder, std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes);
    // The order matters: the new namespace comes first, then its mounts are made private, since
    // shared ones would pass the tmpfs mount back to the parent's namespace.
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tvq-small", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

}  // namespace

int RunOnSmallFileSystem(const std::filesystem::path& folder, std::size_t bytes, const std::function<int()>& work) {
    // When mounting fails, work is not run at all.
    return RunForked([&] { return MountSmallFileSystem(folder, bytes) ? work() : kCannotMountSmallFileSystem; });
}
