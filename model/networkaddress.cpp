/*
 * Tells remote identifiers from local ones by their text alone, opening nothing. No scheme means
 * local, a scheme other than "file" means remote, and a file URL is decided by the host after its
 * "//". A null identifier answers false.
 */
#include "model/networkaddress.h"

#include <string_view>

namespace {

bool IsAsciiLetter(char16_t unit) { return (unit | 0x20) >= u'a' && (unit | 0x20) <= u'z'; }
bool IsAsciiDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

bool IsSchemeUnit(char16_t unit) {
    return IsAsciiLetter(unit) || IsAsciiDigit(unit) || unit == u'+' || unit == u'-' || unit == u'.';
}

bool EqualsIgnoringAsciiCase(std::u16string_view text, std::u16string_view lowerCase) {
    if (text.size() != lowerCase.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = IsAsciiLetter(text[i]) ? (text[i] | 0x20) : text[i];
        if (unit != lowerCase[i]) {
            return false;
        }
    }
    return true;
}

// The URL scheme before the first ':', or empty when the identifier has none. A single letter
// is taken as a drive letter, not as a scheme.
std::u16string_view SchemeOf(std::u16string_view id) {
    const std::size_t colon = id.find(u':');
    if (colon == std::u16string_view::npos || colon < 2 || !IsAsciiLetter(id[0])) {
        return {};
    }
    for (std::size_t i = 1; i < colon; ++i) {
        if (!IsSchemeUnit(id[i])) {
            return {};
        }
    }
    return id.substr(0, colon);
}

bool NamesRemoteHost(std::u16string_view afterScheme) {
    if (!afterScheme.starts_with(u"//")) {
        return false;
    }
    // In "///etc/a.dtd" the slash is at 2, the length is 0 and the host is empty, hence local.
    // Without a further slash, npos - 2 still exceeds what is left, so "//server" yields "server".
    const std::u16string_view authority = afterScheme.substr(2, afterScheme.find(u'/', 2) - 2);
    return !authority.empty() && !EqualsIgnoringAsciiCase(authority, u"localhost");
}

}  // namespace

bool IsNetworkAddress(const XMLCh* systemId) {
    if (!systemId) {
        return false;
    }
    const std::u16string_view id(systemId);
    const std::u16string_view scheme = SchemeOf(id);
    if (scheme.empty()) {
        return false;
    }
    if (!EqualsIgnoringAsciiCase(scheme, u"file")) {
        return true;
    }
    return NamesRemoteHost(id.substr(scheme.size() + 1));
}
