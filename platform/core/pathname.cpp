/*
 * Converts paths between UTF-16 and UTF-8 and brings them to an absolute form by working on their
 * text. The way out to UTF-8 is strict and refuses what it cannot express, while the way back
 * replaces broken bytes and always gives a result. FullPath goes through both: out, join with the
 * current directory, normalise, and back.
 */
#include "platform/core/pathname.h"

#include <filesystem>
#include <system_error>

namespace {

// Writes one to four bytes by the size of cp. Surrogates are not checked here, so the caller has
// to join or refuse them first.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// UTF-8 produced by NativePath (or by the file system) back to UTF-16; invalid bytes become U+FFFD.
std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many trail bytes follow; -1 marks a trail byte found where a
        // lead belongs. For C3 A9, nTrail is 1, the lead gives 3, and (3 << 6) | 0x29 is 0xE9.
        const int nTrail = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        char32_t cp = nTrail == 0 ? lead : nTrail == 1 ? (lead & 0x1F) : nTrail == 2 ? (lead & 0x0F) : (lead & 0x07);
        // The length is checked before the loop reads ahead, so a sequence cut off at the end of
        // the text is never read past it.
        bool bValid = nTrail >= 0 && i + static_cast<std::size_t>(nTrail) < text.size();
        for (int k = 1; bValid && k <= nTrail; ++k) {
            const auto trail = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            bValid = (trail & 0xC0) == 0x80;
            cp = (cp << 6) | (trail & 0x3F);
        }
        if (!bValid || cp > 0x10FFFF) {
            out += u'\uFFFD';
            // Only one byte is skipped, so a good character right after a broken sequence is still
            // read.
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += static_cast<std::size_t>(nTrail) + 1;
    }
    return out;
}

}  // namespace

std::optional<std::string> NativePath(std::u16string_view path) {
    if (path.empty()) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char16_t c = path[i];
        if (c == 0 || IsLowSurrogate(c)) return std::nullopt;
        if (IsHighSurrogate(c)) {
            if (i + 1 >= path.size() || !IsLowSurrogate(path[i + 1])) return std::nullopt;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (path[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

std::u16string FullPath(std::u16string_view path) {
    const std::optional<std::string> native = NativePath(path);
    if (!native) return std::u16string(path);
    std::filesystem::path full(*native);
    if (full.is_relative()) {
        // With an error code the call does not throw; if the current directory cannot be read, the
        // path stays relative and is only normalised.
        std::error_code error;
        const std::filesystem::path current = std::filesystem::current_path(error);
        if (!error) full = current / full;
    }
    // This works on the text alone: the file need not exist, and symbolic links are not resolved.
    return FromUtf8(full.lexically_normal().string());
}

std::u16string FileNamePart(std::u16string_view path) {
    // Without a slash the whole path is the name; a path that ends in one gives an empty name.
    const std::size_t nSlash = path.rfind(u'/');
    return std::u16string(nSlash == std::u16string_view::npos ? path : path.substr(nSlash + 1));
}
