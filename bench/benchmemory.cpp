/*
 * Converts the counters of the C library and the kernel to bytes.
 */
#include "benchmemory.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

std::size_t HeapInUseBytes() {
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps separately are missing from uordblks; hblkhd adds them.
    return info.uordblks + info.hblkhd;
}

std::size_t PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes: 2048 becomes 2097152 bytes.
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

std::size_t FreshPageBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_minflt) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
