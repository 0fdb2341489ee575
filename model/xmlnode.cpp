#include "model/xmlnode.h"

#include <algorithm>
#include <string_view>

namespace {

// Frees *target and stores a separately allocated, terminated copy of source (or null).
void ReplaceString(XMLCh*& target, const XMLCh* source)
{
    XMLCh* copy = nullptr;
    if (source) {
        const std::u16string_view text(source);
        copy = new XMLCh[text.size() + 1];
        std::copy(text.begin(), text.end(), copy);
        copy[text.size()] = u'\0';
    }
    delete[] target;
    target = copy;
}

} // namespace

TXMLNode::~TXMLNode()
{
    delete[] m_pszName;
    delete[] m_pszValue;
}

void TXMLNode::SetName(const XMLCh* s)
{
    ReplaceString(m_pszName, s);
}

void TXMLNode::SetValue(const XMLCh* s)
{
    ReplaceString(m_pszValue, s);
}
