/*
 * Joins the whole and fractional parts of the process's time counters into seconds as a double.
 */
#include "benchtiming.h"

#include <sys/resource.h>
#include <time.h>

double ProcessCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double ProcessUserSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // This fraction is in microseconds, not nanoseconds: 1 s and 250000 give 1.25.
    return static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) / 1e6;
}
