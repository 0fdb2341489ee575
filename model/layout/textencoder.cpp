#include "model/layout/textencoder.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include "model/xerces/xercesguard.h"
#include "model/xmlchars.h"

XERCES_CPP_NAMESPACE_USE

namespace {

bool IsNamed(std::u16string_view encoding, std::u16string_view name) {
    return XMLString::compareIString(std::u16string(encoding).c_str(), std::u16string(name).c_str()) == 0;
}

// Calls write for each code point of text (a lone surrogate as its code unit).
template <typename Write>
bool ForEachCodePoint(std::u16string_view text, Write write) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (!write(c)) {
            return false;
        }
    }
    return true;
}

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::optional<std::u16string> DecodeUtf8(std::string_view bytes) {
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > bytes.size()) {
            return std::nullopt;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        }
        if (c >= 0x10000) {
            text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            text += static_cast<char16_t>(c);
        }
        i += length;
    }
    return text;
}

}  // namespace

std::unique_ptr<TTextEncoder> TTextEncoder::Make(EUnits units, std::u16string_view encoding, bool crlf, bool xml11) {
    std::unique_ptr<TTextEncoder> encoder(new TTextEncoder(units, encoding, crlf, xml11));
    if (units != EUnits::Bytes || encoder->m_bUtf8) {
        return encoder;
    }
    const bool made = CallGuarded(false, [&] {
        XMLTransService::Codes code = XMLTransService::Ok;
        encoder->m_pTranscoder.reset(XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
            encoder->m_encoding.c_str(), code, 1024, XMLPlatformUtils::fgMemoryManager));
        return code == XMLTransService::Ok && encoder->m_pTranscoder != nullptr;
    });
    return made ? std::move(encoder) : nullptr;
}

TTextEncoder::TTextEncoder(EUnits units, std::u16string_view encoding, bool crlf, bool xml11)
    : m_units(units),
      m_encoding(encoding.empty() ? u"UTF-8" : encoding),
      m_bUtf8(units == EUnits::Bytes &&
              (encoding.empty() || IsNamed(encoding, u"UTF-8") || IsNamed(encoding, u"UTF8"))),
      m_bCrlf(crlf),
      m_bXml11(xml11) {}

TTextEncoder::~TTextEncoder() = default;

bool TTextEncoder::CanWrite(char32_t c) const {
    if (m_units != EUnits::Bytes || m_bUtf8) {
        return c < 0xD800 || c >= 0xE000;
    }
    return c < 0x10000 && CallGuarded(false, [&] { return m_pTranscoder->canTranscodeTo(static_cast<unsigned>(c)); });
}

bool TTextEncoder::AppendCharacter(char32_t c, std::string& out) const {
    if (!CanWrite(c)) {
        return false;
    }
    if (m_bUtf8) {
        AppendUtf8(c, out);
        return true;
    }
    if (m_units != EUnits::Bytes) {
        const auto unit = [&](char16_t u) {
            const char low = static_cast<char>(u & 0xFF);
            const char high = static_cast<char>(u >> 8);
            out += m_units == EUnits::Utf16BigEndian ? std::string{high, low} : std::string{low, high};
        };
        if (c >= 0x10000) {
            unit(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            unit(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            unit(static_cast<char16_t>(c));
        }
        return true;
    }
    return CallGuarded(false, [&] {
        const XMLCh unit = static_cast<XMLCh>(c);
        XMLByte bytes[8];
        XMLSize_t eaten = 0;
        const XMLSize_t count =
            m_pTranscoder->transcodeTo(&unit, 1, bytes, sizeof bytes, eaten, XMLTranscoder::UnRep_Throw);
        out.append(reinterpret_cast<const char*>(bytes), count);
        return eaten == 1;
    });
}

bool TTextEncoder::AppendCharacters(std::u16string_view text, bool references, std::string& out) const {
    return ForEachCodePoint(text, [&](char32_t c) {
        const bool carried = c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r' || (m_bXml11 && c != 0);
        if (!carried || c == 0xFFFE || c == 0xFFFF || (c >= 0xD800 && c < 0xE000)) {
            m_refused = c;
            m_bRefusedByVersion = true;
            return false;
        }
        const bool referenceOnly = m_bXml11 && c < 0x10000 && IsReferenceOnlyInXml11(static_cast<char16_t>(c));
        if (!referenceOnly && AppendCharacter(c, out)) {
            return true;
        }
        if (!references) {
            m_refused = c;
            m_bRefusedByVersion = false;
            m_bRefusedAsReferenceOnly = referenceOnly;
            return false;
        }
        for (const char16_t unit : CharacterReference(c)) {
            AppendCharacter(unit, out);
        }
        return true;
    });
}

bool TTextEncoder::AppendMarkup(std::u16string_view text, std::string& out) const {
    const std::size_t size = out.size();
    if (!AppendCharacters(text, false, out)) {
        out.resize(size);
        return false;
    }
    return true;
}

bool TTextEncoder::AppendVerbatim(std::u16string_view text, std::string& out) const {
    if (!m_bCrlf) {
        return AppendMarkup(text, out);
    }
    std::u16string lines;
    for (const char16_t unit : text) {
        lines += unit == u'\n' ? u"\r\n" : std::u16string(1, unit);
    }
    return AppendMarkup(lines, out);
}

bool TTextEncoder::AppendText(std::u16string_view text, std::string& out) const {
    std::u16string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit == u'&') {
            escaped += u"&amp;";
        } else if (unit == u'<') {
            escaped += u"&lt;";
        } else if (unit == u'>' && i >= 2 && text[i - 1] == u']' && text[i - 2] == u']') {
            escaped += u"&gt;";
        } else if (unit == u'\r') {
            escaped += u"&#13;";
        } else if (unit == u'\n' && m_bCrlf) {
            escaped += u"\r\n";
        } else {
            escaped += unit;
        }
    }
    return AppendCharacters(escaped, true, out);
}

bool TTextEncoder::AppendAttributeValue(std::u16string_view text, char16_t quote, std::string& out) const {
    std::u16string escaped;
    for (const char16_t unit : text) {
        switch (unit) {
            case u'&':
                escaped += u"&amp;";
                break;
            case u'<':
                escaped += u"&lt;";
                break;
            case u'\t':
                escaped += u"&#9;";
                break;
            case u'\n':
                escaped += u"&#10;";
                break;
            case u'\r':
                escaped += u"&#13;";
                break;
            default:
                if (unit == quote) {
                    escaped += quote == u'"' ? u"&quot;" : u"&apos;";
                } else {
                    escaped += unit;
                }
        }
    }
    return AppendCharacters(escaped, true, out);
}

std::optional<std::u16string> TTextEncoder::Decode(std::string_view bytes) const {
    if (m_bUtf8) {
        return DecodeUtf8(bytes);
    }
    if (m_units != EUnits::Bytes) {
        std::u16string text;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto first = static_cast<unsigned char>(bytes[i]);
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            text +=
                static_cast<char16_t>(m_units == EUnits::Utf16BigEndian ? first << 8 | second : second << 8 | first);
        }
        return text;
    }
    if (IsNamed(m_encoding, u"ISO-8859-1") || IsNamed(m_encoding, u"LATIN1")) {
        std::u16string text;
        for (const char byte : bytes) text += static_cast<char16_t>(static_cast<unsigned char>(byte));
        return text;
    }
    return std::nullopt;
}
