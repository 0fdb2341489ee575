#pragma once

// The model's strings are UTF-16 in char16_t, the type Xerces-C 3.2 calls XMLCh, and a handle
// points to the library's DOMNode. Both are declared here rather than taken from the library's
// headers, so that code using the document only through TXMLParser and its handles compiles
// without them; model/xmlnode.cpp checks both declarations against the library's own.
using XMLCh = char16_t;

namespace xercesc_3_2 {
class DOMNode;
}

// A node handle: owned copies of a DOM node's name and value, its DOM node type and a
// non-owning pointer to the node it stands for. Callers make handles as local objects, or
// receive parser-owned ones from TXMLParser::NewNode and its kin. The DOM node belongs to its
// document; a handle never frees it. A string buffer is kept for the next copy that fits, so
// refilling one handle node after node (as navigation does) allocates only when a string grows.
class TXMLNode {
public:
    TXMLNode() = default;
    ~TXMLNode();
    TXMLNode(const TXMLNode&) = delete;
    TXMLNode& operator=(const TXMLNode&) = delete;

    // The name copy, or null when none was set.
    const XMLCh* GetName() const { return m_pszName; }
    // Replaces the name by a copy of s; a null s leaves the name null.
    void SetName(const XMLCh* s);

    // The value copy, or null when none was set.
    const XMLCh* GetValue() const { return m_pszValue; }
    // Replaces the value by a copy of s; a null s clears the value.
    void SetValue(const XMLCh* s);

    // The DOM node type code (1 element, 2 attribute, 3 text, ...); 0 in a fresh handle.
    short GetType() const { return m_nType; }
    void SetType(short t) { m_nType = t; }

    // The bound DOM node, or null when the handle is unbound.
    xercesc_3_2::DOMNode* GetDOMNode() const { return m_pNode; }
    // Binds the handle to p, or unbinds it when p is null.
    void SetDOMNode(xercesc_3_2::DOMNode* p) { m_pNode = p; }

private:
    XMLCh* m_pszName = nullptr;
    XMLCh* m_pszValue = nullptr;
    short m_nType = 0;
    xercesc_3_2::DOMNode* m_pNode = nullptr;
    // Code units, terminator included, that the name and value buffers can hold.
    unsigned m_nNameCapacity = 0;
    unsigned m_nValueCapacity = 0;
};
