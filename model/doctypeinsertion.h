#pragma once

#include <string>
#include <string_view>

// A document type put into a document's bytes that has none, so that the parser validates the
// document against a DTD the user chose: "<!DOCTYPE root SYSTEM \"name\">" right after the XML
// declaration (at the start when there is none), on the same line, so that every line keeps its
// number and only the columns after it on that line move. The bytes are UTF-16 (either byte
// order, by their byte-order mark) or an encoding in which ASCII stands for itself.
struct TDoctypeInsertion {
    std::string bytes;
    // Where it went (1-based) and how many characters it holds.
    unsigned line = 1;
    unsigned column = 1;
    unsigned length = 0;
};

TDoctypeInsertion InsertDoctype(std::string_view document, std::u16string_view rootName, std::u16string_view systemId);
