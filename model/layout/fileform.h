#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The first and last bytes of a file as the parser reads it, kept so that a save can write the
// file in the form it was read: the DOM keeps neither the byte-order mark, nor the XML declaration
// as written, nor the white space around the top-level nodes, nor the document type declaration
// as written (the writer rebuilds its internal subset in a form of its own).
class TFileEnds {
public:
    // Enough for the document type declarations of nearly every file.
    static constexpr std::size_t kHeadBytes = 256 * 1024;
    static constexpr std::size_t kTailBytes = 256;

    // Takes the next bytes read from the file.
    void Record(const unsigned char* bytes, std::size_t count);
    std::string_view Head() const { return m_head; }
    // The last bytes read, up to kTailBytes of them.
    std::string Tail() const;

private:
    std::string m_head;
    std::string m_tail;  // a ring of kTailBytes; m_nTailEnd is where the next byte goes
    std::size_t m_nTailEnd = 0;
    bool m_bTailFull = false;
};

// The form of a file around its XML text, in the file's own bytes.
struct TFileForm {
    std::string byteOrderMark;
    // "<?xml ... ?>" as written, or empty when the file has none.
    std::string declaration;
    // The white space after the declaration (without one, the white space the file begins with),
    // and at the end of the file.
    std::string afterDeclaration;
    std::string trailing;
    // "<!DOCTYPE ...>" as written, internal subset included, or empty when the file has none or
    // it does not end within the head.
    std::string doctype;
    // A line feed in the file's encoding.
    std::string lineBreak = "\n";
    // True when the file's first line ends with a carriage return and a line feed: new text is
    // then written with those line ends.
    bool crlf = false;
    // The white space before each top-level node (the document type, comments, processing
    // instructions, the document element), where the file was read for it; between two nodes
    // without it a line break stands.
    std::vector<std::string> gaps;
    // The white space before the index-th top-level node of count, other than the first.
    std::string_view GapBefore(std::size_t index, std::size_t count) const {
        return gaps.size() == count && index < count ? std::string_view(gaps[index]) : std::string_view(lineBreak);
    }
};

// The form of a file whose first bytes are head and last bytes tail (the same bytes may be in
// both). The encoding family is told by the byte-order mark or the first characters: UTF-16 in
// either byte order, else a one-byte family.
TFileForm ReadFileForm(std::string_view head, std::string_view tail);
