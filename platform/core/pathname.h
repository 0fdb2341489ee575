// File paths as the framework keeps them: UTF-16 text, absolute and without "." or ".." parts, so
// that two names of one file compare equal. The file system is reached through the UTF-8 form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The UTF-8 form of a path, or nothing for an empty path, one with a NUL character or with a
// lone surrogate.
std::optional<std::string> NativePath(std::u16string_view path);

// The absolute, normalised form of a path (relative paths are taken from the current directory);
// a path without a native form comes back unchanged.
std::u16string FullPath(std::u16string_view path);
