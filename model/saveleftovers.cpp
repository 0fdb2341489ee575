/*
 * Ties a temporary file to the process that made it by putting the process id in its name, so that
 * a later save can recognise abandoned files. TemporaryOwner undoes what TemporaryNameFor builds,
 * and RemoveLeftovers deletes a match only when IsLeftover agrees.
 */
#include "model/saveleftovers.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::string_view kMarker = ".tvelquin-";
constexpr std::string_view kSuffix = ".tmp";

struct TDirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

bool IsLeftover(pid_t owner) {
    if (owner == ::getpid()) {
        return true;
    }
    // Signal 0 only probes: EPERM means the process runs under another user, so its file stays.
    return ::kill(owner, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string TemporaryNameFor(std::string_view leaf, pid_t pid) {
    std::string name = ".";
    name += leaf;
    name += kMarker;
    name += std::to_string(pid);
    name += kSuffix;
    return name;
}

std::optional<pid_t> TemporaryOwner(std::string_view entry, std::string_view leaf) {
    if (!entry.starts_with('.') || !entry.substr(1).starts_with(leaf)) {
        return std::nullopt;
    }
    // For leaf "a.xml", ".a.xml.tvelquin-123.tmp" loses 6 characters here, then the marker and
    // suffix below, leaving "123".
    entry.remove_prefix(1 + leaf.size());
    if (!entry.starts_with(kMarker) || !entry.ends_with(kSuffix)) {
        return std::nullopt;
    }
    entry.remove_prefix(kMarker.size());
    entry.remove_suffix(kSuffix.size());
    // Ten digits are enough for the largest 32-bit pid, 2147483647; from_chars refuses larger
    // values, and the end check refuses "12x".
    if (entry.empty() || entry.front() == '0' || entry.size() > 10) {
        return std::nullopt;
    }
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), pid);
    if (error != std::errc() || end != entry.data() + entry.size() || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

void RemoveLeftovers(const std::string& folder, std::string_view leaf) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    // From here the DIR owns fd and closedir closes it; only when fdopendir fails must fd be
    // closed by hand.
    const std::unique_ptr<DIR, TDirCloser> dir(::fdopendir(fd));
    if (!dir) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::optional<pid_t> owner = TemporaryOwner(entry->d_name, leaf);
        if (owner && IsLeftover(*owner)) {
            ::unlinkat(fd, entry->d_name, 0);
        }
    }
}
