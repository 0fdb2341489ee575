/*
 * Turns UTF-16 text into the bytes of a file's encoding, and reads such bytes back. The methods
 * that append text or markup first escape it or set its line ends where needed, then send it
 * through AppendCharacters, which takes one code point at a time and writes it, writes a character
 * reference or refuses it. A refusal leaves the character and its cause in m_refused and the flags
 * beside it, which a later refusal overwrites. Make sets up the transcoder that encodings other
 * than UTF-8 and UTF-16 need.
 */
#include "model/layout/textencoder.h"

#include "base/attributeescape.h"

#include "base/utfconversion.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include "base/xmlchars.h"
#include "model/xerces/xercesguard.h"

XERCES_CPP_NAMESPACE_USE

namespace {

// Compares without regard to case; the copies end in a null, which a view need not.
bool IsNamed(std::u16string_view encoding, std::u16string_view name) {
    return XMLString::compareIString(std::u16string(encoding).c_str(), std::u16string(name).c_str()) == 0;
}

// Calls write for each code point of text (a lone surrogate as its code unit).
template <typename Write>
bool ForEachCodePoint(std::u16string_view text, Write write) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The pair D83D DE00 reaches write once, as 1F600; the increment in the call steps over
        // the low half.
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            c = CodePointOfPair(c, text[++i]);
        }
        if (!write(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<TTextEncoder> TTextEncoder::Make(EUnits units, std::u16string_view encoding, bool crlf, bool xml11) {
    std::unique_ptr<TTextEncoder> encoder(new TTextEncoder(units, encoding, crlf, xml11));
    // UTF-8 and UTF-16 are encoded without the library, so just the other byte encodings need a
    // transcoder; if none can be made for the name, the result is null.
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
        return !IsSurrogate(c);
    }
    // AppendCharacter hands the transcoder a single unit, so code points from 10000 (hex) up,
    // which need two, are turned away here and become references where those are allowed.
    return c < 0x10000 && CallGuarded(false, [&] { return m_pTranscoder->canTranscodeTo(static_cast<unsigned>(c)); });
}

bool TTextEncoder::AppendCharacter(char32_t c, std::string& out) const {
    if (!CanWrite(c)) {
        return false;
    }
    if (m_bUtf8) {
        AppendUtf8(out, c);
        return true;
    }
    if (m_units != EUnits::Bytes) {
        const auto unit = [&](char16_t u) {
            const char low = static_cast<char>(u & 0xFF);
            const char high = static_cast<char>(u >> 8);
            out += m_units == EUnits::Utf16BigEndian ? std::string{high, low} : std::string{low, high};
        };
        // 1F600 becomes D83D DE00, in big-endian the bytes D8 3D DE 00.
        if (c >= 0x10000) {
            unit(HighSurrogateOf(c));
            unit(LowSurrogateOf(c));
        } else {
            unit(static_cast<char16_t>(c));
        }
        return true;
    }
    return CallGuarded(false, [&] {
        const XMLCh unit = static_cast<XMLCh>(c);
        XMLByte bytes[8];
        XMLSize_t eaten = 0;
        // UnRep_Throw makes an unrepresentable character an error instead of writing a substitute
        // in its place.
        const XMLSize_t count =
            m_pTranscoder->transcodeTo(&unit, 1, bytes, sizeof bytes, eaten, XMLTranscoder::UnRep_Throw);
        out.append(reinterpret_cast<const char*>(bytes), count);
        return eaten == 1;
    });
}

// What was written before a refusal stays in out; AppendMarkup cuts it off again, while AppendText
// and AppendAttributeValue leave it.
bool TTextEncoder::AppendCharacters(std::u16string_view text, bool references, std::string& out) const {
    return ForEachCodePoint(text, [&](char32_t c) {
        // Refused even where references are allowed, since a reference to a character outside the
        // XML version is no more well-formed than the character itself.
        if (!IsCarriedCharacter(c, m_bXml11)) {
            m_refused = c;
            m_bRefusedByVersion = true;
            return false;
        }
        // The encoding may well have such a character, but XML 1.1 takes it as a reference alone,
        // so the raw form is passed over.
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
        // With 10 bytes before the call and 3 written up to the refusal, out is 10 long again.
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
            // Content may not hold "]]" followed directly by ">", so that ">" is escaped; one
            // standing elsewhere stays as it is.
            escaped += u"&gt;";
        } else if (unit == u'\r') {
            // A parser turns a raw carriage return into a line feed, while one given as a
            // reference survives. This also keeps it apart from those that m_bCrlf adds below.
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
    // A character the version cannot carry stays as it is, for AppendCharacters to refuse.
    TAttributeEscaping rules{quote, m_bXml11,
                             [this](char32_t c) { return !IsCarriedCharacter(c, m_bXml11) || CanWrite(c); }};
    return AppendCharacters(EscapedAttributeValue(text, rules), true, out);
}

std::optional<std::u16string> TTextEncoder::Decode(std::string_view bytes) const {
    if (m_bUtf8) {
        return Utf16FromUtf8(bytes, EInvalidUnits::Refuse);
    }
    if (m_units != EUnits::Bytes) {
        std::u16string text;
        // A last byte without a partner is left out: three bytes give one unit.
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
        // Latin-1 bytes equal their code points; the step through unsigned char keeps E9 as 00E9
        // where a signed char would give FFE9.
        for (const char byte : bytes) text += static_cast<char16_t>(static_cast<unsigned char>(byte));
        return text;
    }
    // Other byte encodings can be written through the transcoder but are not decoded here.
    return std::nullopt;
}
