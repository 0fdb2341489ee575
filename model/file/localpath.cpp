/*
 * Turns a system identifier into a path on the local disk, or into nothing when it points
 * elsewhere. The identifier is converted to UTF-8, tested for a scheme and, for a file URL, tested
 * for its host and unescaped once. Only a relative result is then joined to the folder of the
 * base, which goes through the same steps. All of this is string work; whether the file exists is
 * not checked.
 */
#include "model/file/localpath.h"

#include "model/file/utf8path.h"

namespace {

bool IsAsciiLetter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
bool IsSchemeChar(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// lowerCase must already be in lower case, as only the letters of text are folded.
bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = IsAsciiLetter(text[i]) ? static_cast<char>(text[i] | 0x20) : text[i];
        if (c != lowerCase[i]) {
            return false;
        }
    }
    return true;
}

// The URL scheme before the first ':', or empty when the identifier has none.
std::string_view SchemeOf(std::string_view id) {
    const std::size_t colon = id.find(':');
    // A single letter before the colon is read as part of a path, so "C:/a.dtd" has no scheme;
    // "dir/a:b" has none either, as '/' fails the check below.
    if (colon == std::string_view::npos || colon < 2 || !IsAsciiLetter(id[0])) {
        return {};
    }
    for (std::size_t i = 1; i < colon; ++i) {
        if (!IsSchemeChar(id[i])) {
            return {};
        }
    }
    return id.substr(0, colon);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') {
        return (c | 0x20) - 'a' + 10;
    }
    return -1;
}

// The path with its %XX escapes decoded; nothing when one decodes to U+0000.
std::optional<std::string> Unescaped(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        // "%41" gives 4 * 16 + 1 = 65, the letter A; a '%' without two hex digits after it, as in
        // "50%" or "%4g", is kept as it stands.
        const int high = path[i] == '%' && i + 2 < path.size() ? HexValue(path[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(path[i + 2]) : -1;
        if (low < 0) {
            out += path[i];
            continue;
        }
        const char decoded = static_cast<char>(high * 16 + low);
        if (decoded == '\0') {
            return std::nullopt;
        }
        out += decoded;
        // Skips both digits, so decoded text is not decoded again: "%2541" becomes "%41".
        i += 2;
    }
    return out;
}

// The path of a file URL's text after "file:", or nothing when it names another host.
std::optional<std::string> FileUrlPath(std::string_view afterScheme) {
    if (!afterScheme.starts_with("//")) {
        return Unescaped(afterScheme);
    }
    // In "//localhost/etc/a" the slash is at 11 and the authority is the 9 characters before it;
    // in "///etc/a" it is at 2 and the authority is empty.
    const std::size_t slash = afterScheme.find('/', 2);
    const std::string_view authority =
        afterScheme.substr(2, slash == std::string_view::npos ? std::string_view::npos : slash - 2);
    if (!authority.empty() && !EqualsIgnoringAsciiCase(authority, "localhost")) {
        return std::nullopt;
    }
    return slash == std::string_view::npos ? std::optional<std::string>() : Unescaped(afterScheme.substr(slash));
}

}  // namespace

std::optional<std::string> LocalPathOfUtf8(std::string_view id) {
    const std::string_view scheme = SchemeOf(id);
    if (scheme.empty()) {
        return std::string(id);
    }
    if (!EqualsIgnoringAsciiCase(scheme, "file")) {
        return std::nullopt;
    }
    return FileUrlPath(id.substr(scheme.size() + 1));
}

std::optional<std::string> LocalPathOf(const XMLCh* systemId, const XMLCh* baseId) {
    const std::optional<std::string> id = ToUtf8Path(systemId);
    if (!id) {
        return std::nullopt;
    }
    std::optional<std::string> path = LocalPathOfUtf8(*id);
    if (!path || path->empty() || path->front() == '/' || !baseId || !*baseId) {
        return path;
    }
    const std::optional<std::string> base = LocalPathOf(baseId, nullptr);
    if (!base) {
        return std::nullopt;
    }
    const std::size_t slash = base->rfind('/');
    return slash == std::string::npos ? path : base->substr(0, slash + 1) + *path;
}

std::u16string LeafNameOf(const XMLCh* id) {
    const std::u16string_view text(id ? id : u"");
    // Trailing slashes are dropped first, so "/etc/dtd/" gives "dtd"; "///" leaves no leaf and
    // comes back whole.
    const std::size_t end = text.find_last_not_of(u"/");
    const std::u16string_view trimmed = end == std::u16string_view::npos ? text : text.substr(0, end + 1);
    const std::size_t cut = trimmed.find_last_of(u"/:");
    const std::u16string_view leaf = cut == std::u16string_view::npos ? trimmed : trimmed.substr(cut + 1);
    return std::u16string(leaf.empty() ? text : leaf);
}
