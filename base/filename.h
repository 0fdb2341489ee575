// The parts of a file path that messages, dialogs and file names made beside it use.
#pragma once

#include <string>
#include <string_view>

// The part of a path after its last '/': the whole path when it has none. For UTF-16 paths as
// the editor keeps them and UTF-8 ones as the system takes them.
inline std::u16string FileNamePart(std::u16string_view path) {
    const std::size_t slash = path.rfind(u'/');
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}
inline std::string FileNamePart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
