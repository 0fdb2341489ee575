#include "model/xmlnode.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include <xercesc/dom/DOMNode.hpp>

// model/xmlnode.h names the library's types without its headers. Its XMLCh clashes with the
// library's if they differ; its DOMNode would be another, never defined class if the library's
// namespace changed, which this reports plainly.
static_assert(std::is_same_v<xercesc_3_2::DOMNode, XERCES_CPP_NAMESPACE::DOMNode>,
              "model/xmlnode.h declares DOMNode in another namespace than the library's");

namespace {

// Makes target a terminated copy of source (null for a null source). The buffer of capacity
// code units is reused when the copy fits and reallocated otherwise; source may point into it.
void ReplaceString(XMLCh*& target, unsigned& capacity, const XMLCh* source) {
    if (!source) {
        delete[] target;
        target = nullptr;
        capacity = 0;
        return;
    }
    const std::size_t length = std::char_traits<XMLCh>::length(source);
    if (target && length < capacity) {
        std::char_traits<XMLCh>::move(target, source, length);
        target[length] = u'\0';
        return;
    }
    XMLCh* copy = new XMLCh[length + 1];
    std::char_traits<XMLCh>::copy(copy, source, length);
    copy[length] = u'\0';
    delete[] target;
    target = copy;
    capacity = static_cast<unsigned>(std::min<std::size_t>(length + 1, ~0u));
}

}  // namespace

TXMLNode::~TXMLNode() {
    delete[] m_pszName;
    delete[] m_pszValue;
}

void TXMLNode::SetName(const XMLCh* s) { ReplaceString(m_pszName, m_nNameCapacity, s); }

void TXMLNode::SetValue(const XMLCh* s) { ReplaceString(m_pszValue, m_nValueCapacity, s); }
