#pragma once

#include <cstddef>

// Memory figures for benchmark counters.

// Bytes in a megabyte, to report byte counts in megabytes.
constexpr double kMegabyte = 1024.0 * 1024.0;

// Bytes the C heap holds allocated right now.
std::size_t HeapInUseBytes();

// The process's peak resident set size so far, in bytes.
std::size_t PeakResidentBytes();

// The process's resident set size now, and its peak since the last ResetPeakResident (the
// kernel's own figures; 0 where it does not give them).
std::size_t ResidentBytes();
std::size_t PeakResidentSinceResetBytes();
void ResetPeakResident();

// Bytes of memory pages the process has touched for the first time so far (its minor page faults
// times the page size). Fresh pages cost far more than reused ones on machines whose memory the
// host backs lazily, so a ratio is read with each side's figure next to it.
std::size_t FreshPageBytes();

// The fresh page bytes that work touches.
template <typename Work>
double FreshMegabytesOf(Work&& work) {
    const std::size_t before = FreshPageBytes();
    work();
    return static_cast<double>(FreshPageBytes() - before) / kMegabyte;
}
