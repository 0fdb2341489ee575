#pragma once

// Result codes of the document model. Every operation that answers an int answers XML_OK (0) on
// success and one of these codes on failure; callers test for XML_OK or compare with a name. The
// codes convert to int implicitly, so the interfaces keep answering plain ints, and their values
// never change.
enum TXMLResult : int {
    XML_OK = 0,
    // No document (LoadFile: the parser produced none).
    XML_NO_DOCUMENT = 1,
    // The document has no root element.
    XML_NO_ROOT = 2,
    // A handle is unbound, or the DOM refused to attach or replace the new node.
    XML_NOT_ATTACHED = 3,
    // The node is not an element, or has no parent.
    XML_NOT_ELEMENT = 4,
    // The name fails IsValidName.
    XML_INVALID_NAME = 5,
    // No DOM implementation answers the feature string "LS".
    XML_NO_IMPLEMENTATION = 6,
    // The DOM implementation created no document.
    XML_NO_NEW_DOCUMENT = 7,
    // SaveFile: the output file cannot be written (a missing folder, a folder or other non-regular
    // file in its place, an existing file the user may not write, whatever its folder allows, a
    // new file in a folder the user may not write); every existing file is left as it was.
    XML_CANNOT_OPEN_OUTPUT = 8,
    // The element could not be created.
    XML_CANNOT_CREATE_ELEMENT = 9,
    // The attribute could not be set.
    XML_CANNOT_SET_ATTRIBUTE = 10,
    // The node could not be removed.
    XML_CANNOT_REMOVE = 11,
    // The node could not be inserted.
    XML_CANNOT_INSERT = 12,
    // The child could not be replaced.
    XML_CANNOT_REPLACE = 13,
    // The attribute name fails IsValidName.
    XML_INVALID_ATTRIBUTE_NAME = 14,
    // The value could not be written to the node.
    XML_CANNOT_WRITE_VALUE = 15,
    // LoadFile: the file cannot be read (missing, a folder, not a regular file, a read error).
    XML_CANNOT_READ_INPUT = 16,
    // LoadFile: the file is not well-formed XML (empty, garbage, an undeclared entity, ...).
    XML_NOT_WELL_FORMED = 17,
    // Elements would nest deeper than kMaxElementDepth (LoadFile refuses such a file;
    // AppendChild, InsertBefore and ReplaceChild refuse to build such a tree).
    XML_TOO_DEEP = 18,
    // LoadFile: expanding entities exceeds kMaxEntityExpansions references or
    // kMaxExpandedCharacters characters of text.
    XML_TOO_MANY_EXPANSIONS = 19,
    // No longer answered: a DTD or external entity that is not a local file is skipped. The
    // value stays reserved.
    XML_NETWORK_REFUSED = 20,
    // SaveFile: writing, flushing or putting the new content in place failed after it was begun
    // (a full disk, a file size limit); the old file holds its old bytes (a file rewritten in
    // place has them written back) and no temporary file remains.
    XML_WRITE_FAILED = 21,
    // SaveFile, SaveToBuffer: the DOM writer could not be obtained or produced no text.
    XML_NO_SERIALIZER = 22,
    // LoadFile: an attribute value refers to an entity that only a skipped DTD or external
    // entity could declare; an attribute value holds text only, so the reference would be lost.
    XML_UNREAD_ENTITY = 23,
    // SaveFile, SaveToBuffer: a name or text holds a character that the document's XML version
    // cannot carry (U+0001 in XML 1.0, U+FFFE, a lone surrogate); nothing is written.
    XML_UNCARRIED_CHARACTER = 24,
    // The system could not give the memory the operation needed (LoadFile, ParseFragment: the
    // model holds what it held before; WriteTree while it checks the names, before any change).
    XML_OUT_OF_MEMORY = 25,
};

// A short plain-English reason for a result code, to go into a message ("the file is not
// well-formed XML"); a generic text for a number that is no code. The text is static.
const char16_t* XMLResultText(int code);

// Element nesting a document may have: checked at load and by every operation that deepens the
// tree. Navigation, searches and the DOM writer walk the tree, and the writer does so
// recursively; this bound keeps every walk far inside the stack.
inline constexpr unsigned kMaxElementDepth = 4096;

// Entity references the parser expands in one document, and the characters of text that
// expansions may add to it; both stop "entity bomb" documents long before memory runs out.
inline constexpr unsigned kMaxEntityExpansions = 100000;
inline constexpr unsigned long long kMaxExpandedCharacters = 64ULL * 1024 * 1024;
