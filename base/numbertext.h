// Numbers as UTF-16 text for titles, menu entries and messages ("name:2", "&3 path", "12 matches"),
// and the share of a whole in percent for progress.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>

// The decimal digits of a number, with a '-' before a negative one.
template <std::integral T>
std::u16string DecimalText(T number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

// How many percent part is of whole, rounded down, 0 to 100: a part beyond the whole counts as the
// whole, and nothing of an empty whole is 0.
constexpr int PercentOf(std::uint64_t part, std::uint64_t whole) {
    return whole == 0 ? 0 : static_cast<int>((part < whole ? part : whole) * 100 / whole);
}
