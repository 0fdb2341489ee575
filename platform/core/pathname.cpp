#include "platform/core/pathname.h"

#include "base/utfconversion.h"

#include <filesystem>
#include <system_error>

std::optional<std::string> NativePath(std::u16string_view path) {
    if (path.empty() || path.find(u'\0') != std::u16string_view::npos) return std::nullopt;
    return Utf8FromUtf16(path, EInvalidUnits::Refuse);
}

std::u16string FullPath(std::u16string_view path) {
    const std::optional<std::string> native = NativePath(path);
    if (!native) return std::u16string(path);
    std::filesystem::path full(*native);
    if (full.is_relative()) {
        std::error_code error;
        const std::filesystem::path current = std::filesystem::current_path(error);
        if (!error) full = current / full;
    }
    // A name the file system gives back may hold bytes that are no UTF-8; they show as U+FFFD.
    return Utf16ReplacingInvalid(full.lexically_normal().string());
}
