#pragma once

#include "model/xmlerrordetail.h"
#include "model/xmlnode.h"
#include "model/xmlresult.h"

#include <string>
#include <string_view>

class IXMLTreeSource;
class TLoadProgress;
class TSaveProgress;
struct TXMLFragment;

// The document interface: one XML document, walked, searched, changed and written through
// TXMLNode handles. The operations keep this slot order. Operations answering int give XML_OK or
// a result code of model/xmlresult.h; bool answers are true on success. An out handle is
// filled in place: its name, type, value and binding are all overwritten. No exception leaves
// an operation.
class TXMLParser {
public:
    virtual ~TXMLParser();

    // Deletes the parser object; the caller drops its pointer.
    virtual void Release() = 0;
    // Makes a new empty document without a root element; XML_NO_IMPLEMENTATION or
    // XML_NO_NEW_DOCUMENT on failure.
    virtual int NewDocument() = 0;
    // Parses the file at path into a new document; XML_NO_DOCUMENT, XML_NO_ROOT,
    // XML_CANNOT_READ_INPUT, XML_NOT_WELL_FORMED, XML_TOO_DEEP, XML_TOO_MANY_EXPANSIONS or
    // XML_UNREAD_ENTITY on failure. DTDs and external entities that are not local files, or
    // cannot be read, are skipped (GetSkippedResources).
    virtual int LoadFile(const XMLCh* path) = 0;
    // Writes the document to the file at path, as a patch of the file it was read from where that
    // file can serve (every untouched byte copied); XML_NO_DOCUMENT, XML_NO_ROOT,
    // XML_CANNOT_OPEN_OUTPUT, XML_WRITE_FAILED, XML_NO_SERIALIZER or XML_UNCARRIED_CHARACTER on
    // failure.
    virtual int SaveFile(const XMLCh* path) = 0;
    // Writes the document into a new buffer that the caller frees with delete[];
    // XML_NO_DOCUMENT, XML_NO_ROOT or XML_NO_SERIALIZER on failure.
    virtual int SaveToBuffer(XMLCh** ppBuffer, unsigned* pLength) = 0;
    // Forgets the document and frees every parser-owned handle; always XML_OK.
    virtual int Close() = 0;
    // Fills out from the root element; XML_NO_DOCUMENT or XML_NO_ROOT on failure.
    virtual int GetRoot(TXMLNode* out) = 0;
    // Number of children seen by navigation; 0 for an unbound handle.
    virtual unsigned GetChildCount(TXMLNode* node) = 0;
    // Child by zero-based index among those GetChildCount counts; false when out of range.
    virtual bool GetChild(unsigned index, TXMLNode* parent, TXMLNode* out) = 0;
    // First child seen by navigation; false (out untouched) when there is none.
    virtual bool GetFirstChild(TXMLNode* parent, TXMLNode* out) = 0;
    // Last child seen by navigation; false (out untouched) when there is none.
    virtual bool GetLastChild(TXMLNode* parent, TXMLNode* out) = 0;
    // Next sibling seen by navigation; node and out may be the same handle.
    virtual bool GetNextSibling(TXMLNode* node, TXMLNode* out) = 0;
    // Previous sibling seen by navigation; node and out may be the same handle.
    virtual bool GetPrevSibling(TXMLNode* node, TXMLNode* out) = 0;
    // Parent node, unfiltered (the document node above the root element).
    virtual bool GetParent(TXMLNode* node, TXMLNode* out) = 0;
    // Number of attributes; 0 when the node is not an element.
    virtual unsigned GetAttributeCount(TXMLNode* node) = 0;
    // Attribute by index in the attribute map's order; false when out of range or no element.
    virtual bool GetAttribute(unsigned index, TXMLNode* element, TXMLNode* out) = 0;
    // Depth-first pre-order search for a node of that name, start itself first.
    virtual bool FindNode(const XMLCh* name, TXMLNode* start, TXMLNode* out) = 0;
    // FindNode from the root element; false without a root element.
    virtual bool FindNodeFromRoot(const XMLCh* name, TXMLNode* out) = 0;
    // As FindNode, with name and value both equal (a null value equals only a null value).
    virtual bool FindNodeByValue(const XMLCh* name, const XMLCh* value, TXMLNode* start, TXMLNode* out) = 0;
    // FindNodeByValue from the root element; false without a root element.
    virtual bool FindNodeByValueFromRoot(const XMLCh* name, const XMLCh* value, TXMLNode* out) = 0;
    // True when the element has an attribute of that name; attrValue is not examined.
    virtual bool HasAttribute(TXMLNode* element, const XMLCh* attrName, const XMLCh* attrValue) = 0;
    // HasAttribute on the first node named nodeName found from the root element.
    virtual bool NodeHasAttribute(const XMLCh* nodeName, const XMLCh* attrName, const XMLCh* attrValue) = 0;
    // True while a document is held.
    virtual bool IsLoaded() = 0;
    // A new empty handle of type 1 owned by the parser (freed by Close).
    virtual TXMLNode* NewNode() = 0;
    // The same as NewNode; used for the root.
    virtual TXMLNode* NewRootNode() = 0;
    // A new empty handle of type 2 owned by the parser (freed by Close).
    virtual TXMLNode* NewAttributeNode() = 0;
    // Creates the root element from the handle's name and value; XML_NO_DOCUMENT,
    // XML_INVALID_NAME, XML_CANNOT_CREATE_ELEMENT or XML_NOT_ATTACHED on failure.
    virtual int AddRoot(TXMLNode* node) = 0;
    // Removes the root element (it stays owned by the document, detached); XML_NO_DOCUMENT or
    // XML_NO_ROOT.
    virtual int RemoveRoot() = 0;
    // Creates an element from child's name and value and appends it to parent; XML_NO_DOCUMENT,
    // XML_INVALID_NAME, XML_CANNOT_CREATE_ELEMENT, XML_NOT_ATTACHED or XML_TOO_DEEP on failure.
    virtual int AppendChild(TXMLNode* parent, TXMLNode* child) = 0;
    // Removes child's node from parent's node, child stays bound to it; XML_NOT_ATTACHED or
    // XML_CANNOT_REMOVE.
    virtual int RemoveChild(TXMLNode* parent, TXMLNode*& child) = 0;
    // Inserts (or moves) newChild's node before refChild's node; XML_NOT_ATTACHED,
    // XML_CANNOT_INSERT or XML_TOO_DEEP.
    virtual int InsertBefore(TXMLNode* parent, TXMLNode* newChild, TXMLNode* refChild) = 0;
    // Replaces oldChild's node by newChild's node; oldChild stays bound to it; XML_NOT_ATTACHED,
    // XML_CANNOT_REPLACE or XML_TOO_DEEP.
    virtual int ReplaceChild(TXMLNode* parent, TXMLNode* newChild, TXMLNode* oldChild) = 0;
    // Replaces the element by a new one named newName with its attributes and the handle's value
    // as text; its child nodes are not carried over; XML_NOT_ATTACHED, XML_NOT_ELEMENT,
    // XML_INVALID_NAME or XML_CANNOT_CREATE_ELEMENT.
    virtual int RenameElement(TXMLNode* node, const XMLCh* newName) = 0;
    // Stores value in the handle and writes it as the node's text content; XML_NOT_ATTACHED or
    // XML_CANNOT_WRITE_VALUE.
    virtual int SetNodeValue(TXMLNode* node, const XMLCh* value) = 0;
    // Sets the attribute named by attr to attr's value and binds attr to it; XML_NOT_ATTACHED,
    // XML_NOT_ELEMENT, XML_INVALID_NAME or XML_CANNOT_SET_ATTRIBUTE.
    virtual int SetAttribute(TXMLNode* element, TXMLNode* attr) = 0;
    // Removes the attribute of that name (none is not an error); XML_INVALID_ATTRIBUTE_NAME or
    // XML_NOT_ELEMENT.
    virtual int RemoveAttribute(TXMLNode* element, const XMLCh* name) = 0;
    // Brings the document in line with an edited tree, changing only what differs
    // (model/xmltreesource.h); XML_NO_DOCUMENT, XML_INVALID_NAME (the refused items were
    // reported to the source and nothing changed), XML_OUT_OF_MEMORY (nothing changed) or
    // XML_CANNOT_INSERT.
    virtual int WriteTree(IXMLTreeSource& source) = 0;
    // The node's DOM text content, owned by the DOM; null for an unbound handle.
    virtual const XMLCh* GetTextContent(TXMLNode* node) = 0;
    // Writes the handle's value as the node's text content; false when unbound or refused.
    virtual bool ApplyNodeValue(TXMLNode* node) = 0;

    // Why the last LoadFile, SaveFile or SaveToBuffer failed (model/xmlerrordetail.h): the
    // parser's reason ("expected end of tag 'book'") or a plain one ("permission denied",
    // "file is empty"), with the line and column of a parse error; empty after a success. Owned
    // by the parser, valid until its next call.
    virtual const TXMLErrorDetail& GetLastError() = 0;
    // Its parts: the reason, and the line and column (0 when the failure has no position).
    const XMLCh* GetLastErrorText() { return GetLastError().m_strText.c_str(); }
    unsigned GetLastErrorLine() { return GetLastError().m_nLine; }
    unsigned GetLastErrorColumn() { return GetLastError().m_nColumn; }
    // After a successful LoadFile: the DTDs and external entities it skipped, each as its name
    // and reason ("fonts.dtd (not a local file)"), joined by ", "; empty when none was skipped.
    virtual const XMLCh* GetSkippedResources() = 0;
    // True when the document held is an XML 1.1 document (it is then saved as one).
    virtual bool IsXML11() = 0;
    // The XML text of the element the handle is bound to, with everything under it, as a save
    // writes it; entity references are replaced by their text, and its start tag makes the
    // namespace declarations it uses from above it (model/layout/inheritednamespaces.h), so the text
    // stands on its own. XML_NOT_ATTACHED for an unbound handle, XML_NOT_ELEMENT, or XML_NO_SERIALIZER.
    virtual int GetNodeText(TXMLNode* node, std::u16string& text) = 0;
    // Parses text that holds elements (one or more, white space around them) or name="value"
    // attribute pairs, with the limits of LoadFile and in the document's XML version, into
    // fragment (model/xmlfragment.h). Parsed elements are imported into the document, detached;
    // attributes a document type in the text gives them are written ones. Nothing outside the
    // text is read, a local file neither: an external entity or DTD refuses it. XML_NO_DOCUMENT,
    // XML_NOT_WELL_FORMED, XML_TOO_DEEP, XML_TOO_MANY_EXPANSIONS or XML_UNREAD_ENTITY (an
    // external entity or DTD), with the place and reason in fragment; the document is then as it
    // was.
    virtual int ParseFragment(std::u16string_view text, TXMLFragment& fragment) = 0;
    // Gives a detached element (a pasted one) the line break and indentation that stand before
    // parent's last indented child element, to go before it wherever the next save places it;
    // nothing when parent's child elements are not indented or the element has a place already.
    // XML_NOT_ATTACHED for an unbound handle, XML_NOT_ELEMENT.
    virtual int IndentLikeChildrenOf(TXMLNode* detached, TXMLNode* parent) = 0;
    // Fills the handle's name, value and type from the node it is bound to, as navigation does;
    // false for an unbound handle.
    virtual bool RefreshNode(TXMLNode* node) = 0;

    // LoadFile, reporting to pProgress (when not null) the file's size, the bytes read and, at the
    // end, the elements met, and stopping, failing, once pProgress is cancelled. Meant for a load
    // on another thread: the parser is used by that thread alone until the load returns.
    virtual int LoadFile(const XMLCh* path, TLoadProgress* pProgress) = 0;
    // SaveFile, counting the bytes written into pProgress (when not null) as it goes; like the
    // load, meant for another thread that alone uses the parser until the save returns.
    virtual int SaveFile(const XMLCh* path, TSaveProgress* pProgress) = 0;
    // The bytes SaveFile would write to the file, into bytes (replacing what it held; a patch of
    // the file read, where it can serve); the codes of SaveToBuffer.
    virtual int SaveToBytes(std::string& bytes) = 0;
};
