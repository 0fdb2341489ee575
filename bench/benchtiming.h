#pragma once

#include <chrono>

// Timing of one piece of benchmark work, for benchmarks that time two equivalents side by side.

// The processor seconds the whole process has used so far (user and system).
double ProcessCpuSeconds();

// Processor seconds (user and system, page faults included): work that does no I/O worth waiting
// for, so that other processes on a shared machine do not blur a ratio.
template <typename Work>
double CpuSecondsOf(Work&& work) {
    const double start = ProcessCpuSeconds();
    work();
    return ProcessCpuSeconds() - start;
}

// The processor seconds the process has spent in its own code so far (user time only).
double ProcessUserSeconds();

// Processor seconds in the process's own code, page faults and other kernel work left out: the
// figure that memory the machine backs lazily does not move.
template <typename Work>
double UserSecondsOf(Work&& work) {
    const double start = ProcessUserSeconds();
    work();
    return ProcessUserSeconds() - start;
}

// Wall-clock seconds: for work that waits for the disk, where that wait belongs to its cost.
template <typename Work>
double WallSecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
