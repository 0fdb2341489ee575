#pragma once

#include <cstddef>

// Memory figures for benchmark counters.

// Bytes in a megabyte, to report byte counts in megabytes.
constexpr double kMegabyte = 1024.0 * 1024.0;

// Bytes the C heap holds allocated right now.
std::size_t HeapInUseBytes();

// The process's peak resident set size so far, in bytes.
std::size_t PeakResidentBytes();
