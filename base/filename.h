// The parts of a file path that messages and dialogs name.
#pragma once

#include <string>
#include <string_view>

// The part of a path after its last '/': the whole path when it has none.
inline std::u16string FileNamePart(std::u16string_view path) {
    const std::size_t slash = path.rfind(u'/');
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}
