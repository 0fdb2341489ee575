// The time one slice of work on the interface thread (a fill, reading a tree back) may take: well
// below what a person notices as a stall.
#pragma once

#include <chrono>

constexpr auto kWorkSlice = std::chrono::milliseconds(8);
