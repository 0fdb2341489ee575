/*
 * Builds an attribute's value in one pass over its raw text. Plain characters are copied, white
 * space becomes spaces, and at an ampersand the text up to the next semicolon is resolved as a
 * reference; one that can't be resolved makes the whole call give nothing.
 */
#include "model/layout/attributetext.h"

#include "base/utfconversion.h"

#include <algorithm>
#include <utility>

namespace {

bool IsSpace(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n'; }

}  // namespace

std::optional<std::u16string> AttributeValueOf(std::u16string_view raw,
                                               const std::vector<std::u16string>& keptReferences) {
    static constexpr std::pair<std::u16string_view, char16_t> kOwn[] = {
        {u"lt;", u'<'}, {u"gt;", u'>'}, {u"amp;", u'&'}, {u"quot;", u'"'}, {u"apos;", u'\''}};
    std::u16string value;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char16_t unit = raw[i];
        // The carriage return of a pair adds nothing: the line feed after it adds the one space.
        if (unit == u'\r' && i + 1 < raw.size() && raw[i + 1] == u'\n') {
            continue;
        }
        if (IsSpace(unit)) {
            value += u' ';
            continue;
        }
        if (unit != u'&') {
            value += unit;
            continue;
        }
        const std::size_t close = raw.find(u';', i);
        if (close == std::u16string_view::npos) return std::nullopt;
        // The slice keeps its ";" to match the table's entries: in "&lt;" i is 0 and close is 3,
        // which gives "lt;".
        const std::u16string_view reference = raw.substr(i + 1, close - i);
        const auto own =
            std::find_if(std::begin(kOwn), std::end(kOwn), [&](const auto& e) { return e.first == reference; });
        if (own != std::end(kOwn)) {
            value += own->second;
        } else if (reference.starts_with(u"#")) {
            const bool hex = reference.size() > 1 && reference[1] == u'x';
            char32_t c = 0;
            // The digits lie between "#" or "#x" and the ";". For "#x41;" they are 4 and 1, so c
            // becomes 4, then 4 * 16 + 1 = 65, the letter A.
            for (const char16_t digit : reference.substr(hex ? 2 : 1, reference.size() - (hex ? 3 : 2))) {
                const int d = digit <= u'9' ? digit - u'0' : (digit | 0x20) - u'a' + 10;
                c = c * (hex ? 16 : 10) + static_cast<char32_t>(d);
            }
            AppendUtf16(value, c);
        } else if (std::find(keptReferences.begin(), keptReferences.end(), reference.substr(0, reference.size() - 1)) !=
                   keptReferences.end()) {
            value += raw.substr(i, close - i + 1);
        } else {
            return std::nullopt;
        }
        // The loop's own increment then steps past the ";".
        i = close;
    }
    return value;
}
