#pragma once

#include "model/xmlnode.h"

// The document interface: one XML document, walked, searched, changed and written through
// TXMLNode handles. The operations keep this slot order. Operations answering int give 0 or a
// result code of model/xmlresult.h; bool answers are true on success. An out handle is
// filled in place: its name, type, value and binding are all overwritten. No exception leaves
// an operation.
class TXMLParser {
public:
    virtual ~TXMLParser();

    // Deletes the parser object; the caller drops its pointer.
    virtual void Release() = 0;
    // Makes a new empty document without a root element; 6 or 7 on failure.
    virtual int NewDocument() = 0;
    // Parses the file at path into a new document; 1, 2 or 16 to 20 on failure.
    virtual int LoadFile(const XMLCh* path) = 0;
    // Writes the document to the file at path; 1, 2, 8, 21 or 22 on failure.
    virtual int SaveFile(const XMLCh* path) = 0;
    // Writes the document into a new buffer that the caller frees with delete[]; 1, 2 or 22.
    virtual int SaveToBuffer(XMLCh** ppBuffer, unsigned* pLength) = 0;
    // Forgets the document and frees every parser-owned handle; always 0.
    virtual int Close() = 0;
    // Fills out from the root element; 1 or 2 on failure.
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
    virtual bool FindNodeByValue(const XMLCh* name, const XMLCh* value, TXMLNode* start,
                                 TXMLNode* out) = 0;
    // FindNodeByValue from the root element; false without a root element.
    virtual bool FindNodeByValueFromRoot(const XMLCh* name, const XMLCh* value, TXMLNode* out) = 0;
    // True when the element has an attribute of that name; attrValue is not examined.
    virtual bool HasAttribute(TXMLNode* element, const XMLCh* attrName, const XMLCh* attrValue) = 0;
    // HasAttribute on the first node named nodeName found from the root element.
    virtual bool NodeHasAttribute(const XMLCh* nodeName, const XMLCh* attrName,
                                  const XMLCh* attrValue) = 0;
    // True while a document is held.
    virtual bool IsLoaded() = 0;
    // A new empty handle of type 1 owned by the parser (freed by Close).
    virtual TXMLNode* NewNode() = 0;
    // The same as NewNode; used for the root.
    virtual TXMLNode* NewRootNode() = 0;
    // A new empty handle of type 2 owned by the parser (freed by Close).
    virtual TXMLNode* NewAttributeNode() = 0;
    // Creates the root element from the handle's name and value; 1, 5, 9 or 3 on failure.
    virtual int AddRoot(TXMLNode* node) = 0;
    // Removes the root element (it stays owned by the document, detached); 1 or 2.
    virtual int RemoveRoot() = 0;
    // Creates an element from child's name and value and appends it to parent; 1, 5, 9, 3, 18.
    virtual int AppendChild(TXMLNode* parent, TXMLNode* child) = 0;
    // Removes child's node from parent's node, child stays bound to it; 3 or 11.
    virtual int RemoveChild(TXMLNode* parent, TXMLNode*& child) = 0;
    // Inserts (or moves) newChild's node before refChild's node; 3, 12 or 18.
    virtual int InsertBefore(TXMLNode* parent, TXMLNode* newChild, TXMLNode* refChild) = 0;
    // Replaces oldChild's node by newChild's node; oldChild stays bound to it; 3, 13 or 18.
    virtual int ReplaceChild(TXMLNode* parent, TXMLNode* newChild, TXMLNode* oldChild) = 0;
    // Replaces the element by a new one named newName with its attributes and the handle's value
    // as text; its child nodes are not carried over; 3, 4, 5 or 9.
    virtual int RenameElement(TXMLNode* node, const XMLCh* newName) = 0;
    // Stores value in the handle and writes it as the node's text content; 3 or 15.
    virtual int SetNodeValue(TXMLNode* node, const XMLCh* value) = 0;
    // Sets the attribute named by attr to attr's value and binds attr to it; 3, 4, 5 or 10.
    virtual int SetAttribute(TXMLNode* element, TXMLNode* attr) = 0;
    // Removes the attribute of that name (none is not an error); 14 or 4.
    virtual int RemoveAttribute(TXMLNode* element, const XMLCh* name) = 0;
    // The node's DOM text content, owned by the DOM; null for an unbound handle.
    virtual const XMLCh* GetTextContent(TXMLNode* node) = 0;
    // Writes the handle's value as the node's text content; false when unbound or refused.
    virtual bool ApplyNodeValue(TXMLNode* node) = 0;
};
