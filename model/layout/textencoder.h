#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <xercesc/util/TransService.hpp>

// Turns the text that a save writes anew into the bytes of the file it goes into: its encoding
// and byte order (UTF-8, UTF-16 in either order, or any one-byte encoding the library transcodes),
// its line end (a line feed becomes carriage return and line feed in a file that ends its lines
// so), with the escapes XML needs where the text stands. A character the encoding cannot carry is
// written as a character reference where XML allows one (text, attribute values) and refused
// where it does not (names, comments, processing instructions, CDATA sections); so is, in XML 1.1,
// a character that may stand only as a reference.
class TTextEncoder {
public:
    enum class EUnits { Bytes, Utf16LittleEndian, Utf16BigEndian };

    // For a file of those units in the named encoding (the document's input encoding; empty:
    // UTF-8). Nothing when the library has no transcoder for it.
    static std::unique_ptr<TTextEncoder> Make(EUnits units, std::u16string_view encoding, bool crlf, bool xml11);
    ~TTextEncoder();
    TTextEncoder(const TTextEncoder&) = delete;
    TTextEncoder& operator=(const TTextEncoder&) = delete;

    // Markup and names, as they stand; false (out as it was) when a character cannot be written.
    bool AppendMarkup(std::u16string_view text, std::string& out) const;
    // The body of a comment, processing instruction or CDATA section: line ends in the file's form.
    bool AppendVerbatim(std::u16string_view text, std::string& out) const;
    // Character data: "&" and "<" escaped, ">" after "]]", a carriage return as a reference.
    // This and AppendAttributeValue refuse (false) only a character the XML version cannot carry.
    bool AppendText(std::u16string_view text, std::string& out) const;
    // An attribute value between quote characters: "&", "<" and the quote escaped, tab, line feed
    // and carriage return as references (a reader would turn them into spaces).
    bool AppendAttributeValue(std::u16string_view text, char16_t quote, std::string& out) const;
    // The text of bytes of the file, or nothing when they cannot be read back here.
    std::optional<std::u16string> Decode(std::string_view bytes) const;

    // The character refused last, and whether the XML version could not carry it (rather than
    // the encoding).
    char32_t RefusedCharacter() const { return m_refused; }
    bool RefusedByVersion() const { return m_bRefusedByVersion; }
    // Whether it was refused as a character XML 1.1 takes only as a reference, where none can stand.
    bool RefusedAsReferenceOnly() const { return m_bRefusedAsReferenceOnly; }
    std::u16string_view EncodingName() const { return m_encoding; }
    EUnits Units() const { return m_units; }

private:
    TTextEncoder(EUnits units, std::u16string_view encoding, bool crlf, bool xml11);
    bool CanWrite(char32_t character) const;
    // Appends one character; false when the encoding lacks it.
    bool AppendCharacter(char32_t character, std::string& out) const;
    // Appends characters, writing those it cannot carry as references when allowed.
    bool AppendCharacters(std::u16string_view text, bool references, std::string& out) const;

    EUnits m_units;
    std::u16string m_encoding;
    bool m_bUtf8;
    bool m_bCrlf;
    bool m_bXml11;
    std::unique_ptr<XERCES_CPP_NAMESPACE::XMLTranscoder> m_pTranscoder;
    mutable char32_t m_refused = 0;
    mutable bool m_bRefusedByVersion = false;
    mutable bool m_bRefusedAsReferenceOnly = false;
};
