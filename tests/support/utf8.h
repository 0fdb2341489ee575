// UTF-16 to UTF-8, for readable dumps and failure messages in tests.
#pragma once

#include <string>
#include <string_view>

// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
