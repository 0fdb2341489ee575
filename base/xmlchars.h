#pragma once

#include <optional>
#include <string>
#include <string_view>

// Which characters an XML document can carry in its names and text. XML 1.0 takes tab, line
// feed, carriage return and U+0020 on; XML 1.1 takes every character from U+0001 on (the control
// characters written as character references). Neither takes U+0000, U+FFFE, U+FFFF or a
// surrogate that is not part of a pair.

// True when the version carries the character (a code point, or the code unit of a lone surrogate).
bool IsCarriedCharacter(char32_t character, bool xml11);

// The first character of text that the version cannot carry: its code point, or the code unit
// of a lone surrogate; nothing when the whole text can stand.
std::optional<char32_t> FirstUncarriedCharacter(std::u16string_view text, bool xml11);

// "U+0001 cannot stand in an XML 1.0 name or text".
std::u16string UncarriedCharacterText(char32_t character, bool xml11);

// True for a character that XML 1.1 text and attribute values carry only as a character reference:
// the restricted characters (U+0001 to U+001F but tab, line feed and carriage return, U+007F to
// U+0084, U+0086 to U+009F), which may not stand as they are, and the line ends U+0085 and
// U+2028, which a reader would turn into line feeds.
bool IsReferenceOnlyInXml11(char16_t character);

// The hexadecimal character reference to a character: "&#x1;", "&#x7F;", "&#x2028;".
std::u16string CharacterReference(char32_t character);
