#pragma once

#include <string>

// errno of a file operation that failed in the plain words a message shows ("permission denied",
// "no such file", "no space left on device"); kNotRegularFile for a path that names a folder, a
// FIFO or a device, which the model neither reads nor writes.
inline constexpr int kNotRegularFile = -1;
std::u16string FileErrorText(int error);
