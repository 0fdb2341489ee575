#pragma once

// Result codes of the document model, plain ints. Every operation that answers an int answers 0 on success
// and one of these codes on failure; callers test for 0 or non-zero.
//
//   1  no document (LoadFile: the parser produced none)
//   2  the document has no root element
//   3  a handle is unbound, or the DOM refused to attach or replace the new node
//   4  the node is not an element, or has no parent
//   5  the name fails IsValidName
//   6  no DOM implementation answers the feature string "LS"
//   7  the DOM implementation created no document
//   8  the output file cannot be opened for writing (missing folder, a folder in its place,
//      no permission); every existing file is left as it was
//   9  the element could not be created
//  10  the attribute could not be set
//  11  the node could not be removed
//  12  the node could not be inserted
//  13  the child could not be replaced
//  14  the attribute name fails IsValidName
//  15  the value could not be written to the node
//  16  LoadFile: the file cannot be read (missing, a folder, not a regular file, a read error)
//  17  LoadFile: the file is not well-formed XML (empty, garbage, an undeclared entity, ...)
//  18  elements would nest deeper than kMaxElementDepth (LoadFile refuses such a file;
//      AppendChild, InsertBefore and ReplaceChild refuse to build such a tree)
//  19  LoadFile: expanding entities exceeds kMaxEntityExpansions references or
//      kMaxExpandedCharacters characters of text
//  20  LoadFile: the document names an external resource by a network address (not fetched)
//  21  SaveFile: writing, flushing or renaming the file failed after it was opened; the old
//      file is left as it was and no temporary file remains
//  22  SaveFile, SaveToBuffer: the DOM writer could not be obtained or produced no text
inline constexpr int XML_OK = 0;
inline constexpr int XML_NO_DOCUMENT = 1;
inline constexpr int XML_NO_ROOT = 2;
inline constexpr int XML_NOT_ATTACHED = 3;
inline constexpr int XML_NOT_ELEMENT = 4;
inline constexpr int XML_INVALID_NAME = 5;
inline constexpr int XML_NO_IMPLEMENTATION = 6;
inline constexpr int XML_NO_NEW_DOCUMENT = 7;
inline constexpr int XML_CANNOT_OPEN_OUTPUT = 8;
inline constexpr int XML_CANNOT_CREATE_ELEMENT = 9;
inline constexpr int XML_CANNOT_SET_ATTRIBUTE = 10;
inline constexpr int XML_CANNOT_REMOVE = 11;
inline constexpr int XML_CANNOT_INSERT = 12;
inline constexpr int XML_CANNOT_REPLACE = 13;
inline constexpr int XML_INVALID_ATTRIBUTE_NAME = 14;
inline constexpr int XML_CANNOT_WRITE_VALUE = 15;
inline constexpr int XML_CANNOT_READ_INPUT = 16;
inline constexpr int XML_NOT_WELL_FORMED = 17;
inline constexpr int XML_TOO_DEEP = 18;
inline constexpr int XML_TOO_MANY_EXPANSIONS = 19;
inline constexpr int XML_NETWORK_REFUSED = 20;
inline constexpr int XML_WRITE_FAILED = 21;
inline constexpr int XML_NO_SERIALIZER = 22;

// Element nesting a document may have: checked at load and by every operation that deepens the
// tree. Navigation, searches and the DOM writer walk the tree, and the writer does so
// recursively; this bound keeps every walk far inside the stack.
inline constexpr unsigned kMaxElementDepth = 4096;

// Entity references the parser expands in one document, and the characters of text that
// expansions may add to it; both stop "entity bomb" documents long before memory runs out.
inline constexpr unsigned kMaxEntityExpansions = 100000;
inline constexpr unsigned long long kMaxExpandedCharacters = 64ULL * 1024 * 1024;
