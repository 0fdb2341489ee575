/*
 * Gathers memory figures from the C heap's statistics, getrusage and the /proc/self files, all
 * given in bytes.
 */
#include "benchmemory.h"

#include <fstream>
#include <string>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

std::size_t HeapInUseBytes() {
    const struct mallinfo2 info = mallinfo2();
    // uordblks leaves out blocks that malloc maps on their own; hblkhd adds them.
    return info.uordblks + info.hblkhd;
}

std::size_t PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes.
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

std::size_t FreshPageBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_minflt) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes.
std::size_t StatusBytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            // stoull skips the blanks and stops at the unit: "1234 kB" gives 1234 * 1024 =
            // 1263616.
            return static_cast<std::size_t>(std::stoull(line.substr(name.size() + 1))) * 1024;
        }
    }
    return 0;
}

}  // namespace

std::size_t ResidentBytes() { return StatusBytes("VmRSS"); }

std::size_t PeakResidentSinceResetBytes() { return StatusBytes("VmHWM"); }

// Writing 5 sets VmHWM back to the current resident size.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }
