#include "view/clipboardcopy.h"
#include "view/subtreewalk.h"

#include "base/attributeescape.h"

#include "base/xmlchars.h"
#include "model/xmlnames.h"
#include "model/xmlparser.h"
#include "treectrl/edittreectrlex.h"
#include "view/elementbindings.h"
#include "view/xmlitemrole.h"
#include "view/xmllabels.h"

TClipboardCopy::TClipboardCopy(const CEditTreeCtrlEx& tree) : m_tree(tree) {
    if (tree.GetSelectedCount() > 1) {
        tree.CollectTopSelectedItems(m_vecItems);
    } else if (const HTREEITEM hCaret = tree.GetSelectedItem()) {
        m_vecItems.push_back(hCaret);
    }
    if (m_vecItems.empty()) {
        return;
    }
    const EItemRole first = ClassifyItem(tree, m_vecItems.front());
    m_bElements = first == EItemRole::Element;
    m_bCopyable = first == EItemRole::Element || first == EItemRole::Attribute;
    for (const HTREEITEM hItem : m_vecItems) {
        m_bCopyable = m_bCopyable && ClassifyItem(tree, hItem) == first;
    }
}

bool TClipboardCopy::CanCut() const {
    if (!m_bCopyable) {
        return false;
    }
    for (const HTREEITEM hItem : m_vecItems) {
        if (hItem == m_tree.GetRootItem()) {
            return false;
        }
    }
    return true;
}

std::optional<std::u16string> TClipboardCopy::GetText(TXMLParser* pParser, const TElementBindings& bindings) const {
    if (!m_bCopyable) {
        return std::nullopt;
    }
    std::u16string text;
    std::u16string itemText;
    for (const HTREEITEM hItem : m_vecItems) {
        if (!text.empty()) {
            text += m_bElements ? u"\n" : u" ";
        }
        if (!m_bElements) {
            text += AttributePair(bindings.LongValues().FullLabel(hItem, m_tree.GetItemTextView(hItem)));
            continue;
        }
        TXMLNode element;
        element.SetDOMNode(bindings.Find(hItem));
        if (!pParser || pParser->GetNodeText(&element, itemText) != XML_OK) {
            return std::nullopt;
        }
        if (text.empty()) {
            text.swap(itemText);  // one element, the usual copy: its text is not copied again
        } else {
            text += itemText;
        }
    }
    return text;
}

std::optional<std::u16string> TClipboardCopy::FirstRefusedName(bool xml11) const {
    for (const HTREEITEM hTop : m_bElements ? m_vecItems : std::vector<HTREEITEM>()) {
        for (HTREEITEM h = hTop; h; h = NextInSubtree(m_tree, h, hTop)) {
            const EItemRole role = ClassifyItem(m_tree, h);
            const std::u16string_view name = SplitLabel(m_tree.GetItemTextView(h)).name;
            if ((role == EItemRole::Element || role == EItemRole::Attribute) && !IsXmlName(name, xml11)) {
                return std::u16string(name);
            }
        }
    }
    return std::nullopt;
}

std::u16string TClipboardCopy::AttributePair(std::u16string_view label) {
    const TLabelParts parts = SplitLabel(label);
    std::u16string pair(parts.name);
    pair += u"=\"";
    // XML 1.1 takes its control characters only as references; for XML 1.0 the reference to
    // U+0085 or U+2028 means the character itself.
    pair += EscapedAttributeValue(parts.value, TAttributeEscaping{});
    pair += u'"';
    return pair;
}
