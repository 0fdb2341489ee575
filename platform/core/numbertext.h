// Decimal numbers as UTF-16 text, for titles and menu entries ("name:2", "&3 path").
#pragma once

#include <string>

inline std::u16string DecimalText(long long nNumber) {
    std::u16string text;
    for (char c : std::to_string(nNumber)) text += static_cast<char16_t>(c);
    return text;
}
