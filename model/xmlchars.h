#pragma once

#include <optional>
#include <string>
#include <string_view>

// Which characters an XML document can carry in its names and text. XML 1.0 takes tab, line
// feed, carriage return and U+0020 on; XML 1.1 takes every character from U+0001 on (the control
// characters written as character references). Neither takes U+0000, U+FFFE, U+FFFF or a
// surrogate that is not part of a pair.

// The first character of text that the version cannot carry: its code point, or the code unit
// of a lone surrogate; nothing when the whole text can stand.
std::optional<char32_t> FirstUncarriedCharacter(std::u16string_view text, bool xml11);

// "U+0001 cannot stand in an XML 1.0 name or text".
std::u16string UncarriedCharacterText(char32_t character, bool xml11);
