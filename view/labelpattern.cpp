/*
 * Compiles a find request once into an ICU matcher and runs that matcher over label after label.
 * Plain text is escaped into an expression first, so both modes take the same path from there. The
 * constructor leaves either a matcher or an error text. Matches and Replace are const yet reset
 * the one shared matcher, so a pattern must not be used from two threads at once.
 */
#include "view/labelpattern.h"

#include "base/numbertext.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <string>

// The matcher refers to the pattern it came from, so the pattern is declared first and thus
// destroyed last.
struct TLabelPattern::TMatcher {
    std::unique_ptr<icu::RegexPattern> pPattern;
    std::unique_ptr<icu::RegexMatcher> pMatcher;
};

namespace {

icu::UnicodeString ToUnicode(std::u16string_view text) {
    return icu::UnicodeString(text.data(), static_cast<int32_t>(text.size()));
}

std::u16string FromUnicode(const icu::UnicodeString& text) {
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

// The text as a regular expression that matches exactly it: every ASCII character but letters
// and digits escaped.
std::u16string EscapeLiteral(std::u16string_view text) {
    std::u16string escaped;
    for (const char16_t c : text) {
        // Letters and digits must stay bare, since a backslash would turn "d" or "b" into an
        // operator. "a.b" becomes "a\.b".
        const bool bPlain =
            c >= 0x80 || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        if (!bPlain) {
            escaped += u'\\';
        }
        escaped += c;
    }
    return escaped;
}

// A replacement that stands as written: its '$' and '\' escaped for the matcher.
std::u16string EscapeReplacement(std::u16string_view text) {
    std::u16string escaped;
    for (const char16_t c : text) {
        if (c == u'$' || c == u'\\') {
            escaped += u'\\';
        }
        escaped += c;
    }
    return escaped;
}

}  // namespace

TLabelPattern::TLabelPattern(const TFindRequest& request) : m_bLiteral(request.mode != EFindMode::RegularExpression) {
    std::u16string expression = m_bLiteral ? EscapeLiteral(request.text) : request.text;
    if (request.bWholeLabel) {
        // The group keeps an alternation whole: without it "a|b" would be anchored as "\Aa" or
        // "b\z".
        expression = u"\\A(?:" + expression + u")\\z";
    }
    const uint32_t flags = request.bMatchCase ? 0 : UREGEX_CASE_INSENSITIVE;
    UErrorCode status = U_ZERO_ERROR;
    UParseError place{};
    // Tests the request's text, as the wrapped expression is never empty.
    if (request.text.empty()) {
        m_error = u"the expression is empty";
        return;
    }
    std::unique_ptr<icu::RegexPattern> pPattern(
        icu::RegexPattern::compile(ToUnicode(expression), flags, place, status));
    std::unique_ptr<icu::RegexMatcher> pMatcher(U_SUCCESS(status) ? pPattern->matcher(status) : nullptr);
    if (U_FAILURE(status) || !pMatcher) {
        const std::string name = u_errorName(status);
        // The place within the user's own text: the whole-label wrapping adds five characters.
        const long offset = place.offset - (request.bWholeLabel ? 5 : 0);
        // With the wrapping, an offset of 8 is 3 in the user's text and shows as 4. An offset
        // below zero shows as 1.
        m_error = std::u16string(name.begin(), name.end()) + u" at " + DecimalText(std::max(offset, 0L) + 1);
        return;
    }
    m_pMatcher = std::make_unique<TMatcher>();
    m_pMatcher->pPattern = std::move(pPattern);
    m_pMatcher->pMatcher = std::move(pMatcher);
}

TLabelPattern::~TLabelPattern() = default;

bool TLabelPattern::Matches(std::u16string_view text) const {
    if (!m_pMatcher) {
        return false;
    }
    // The matcher keeps a reference to its subject, not a copy, so the string needs a name that
    // outlives the search, and each later use must reset the matcher first.
    const icu::UnicodeString subject = ToUnicode(text);
    icu::RegexMatcher& matcher = *m_pMatcher->pMatcher;
    matcher.reset(subject);
    UErrorCode status = U_ZERO_ERROR;
    const bool bFound = matcher.find(status);
    return U_SUCCESS(status) && bFound;
}

std::optional<std::u16string> TLabelPattern::Replace(std::u16string_view text, std::u16string_view replacement) const {
    // replaceAll gives back the text unchanged when nothing matches, so that case is told apart
    // beforehand.
    if (!Matches(text)) {
        return std::nullopt;
    }
    const icu::UnicodeString subject = ToUnicode(text);
    icu::RegexMatcher& matcher = *m_pMatcher->pMatcher;
    matcher.reset(subject);
    UErrorCode status = U_ZERO_ERROR;
    // A replacement "$1" inserts group 1 for a regular expression, but is escaped to "\$1" and
    // stands as "$1" for plain text.
    const icu::UnicodeString with =
        ToUnicode(m_bLiteral ? EscapeReplacement(replacement) : std::u16string(replacement));
    const icu::UnicodeString result = matcher.replaceAll(with, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return FromUnicode(result);
}
