/*
 * Turns one element, its attributes and the other nodes around it into tree items, and binds
 * element and node items to their DOM nodes. An element's item and its two groups go in first,
 * then its attributes, at once or in slices. The label buffer is shared by element and attribute
 * items, so its text holds only until the next label is made.
 */
#include "view/treefill.h"

#include "model/xmlparser.h"
#include "platform/treeview/treectrl.h"
#include "view/elementbindings.h"
#include "view/xmlitemrole.h"
#include "view/xmllabels.h"

namespace {

// A null pointer becomes an empty view, since a string view must not be built from null.
std::u16string_view TextOf(const XMLCh* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

}  // namespace

bool TTreeFill::NextSibling(TXMLNode& node, HTREEITEM hGroup) {
    // The handle is both input and output of the call below, so its node is noted first: the
    // trailing node items start after it.
    xercesc_3_2::DOMNode* pLast = node.GetDOMNode();
    if (m_parser.GetNextSibling(&node, &node)) {
        return true;
    }
    if (m_bAllNodes) {
        InsertNodeItems(ShownNodesAfter(pLast), hGroup);
    }
    return false;
}

void TTreeFill::InsertNodeItems(const std::vector<TShownNode>& nodes, HTREEITEM hParent) {
    for (const TShownNode& node : nodes) {
        const std::u16string label = MakeNodeLabel(node.kind, node.target, node.value);
        m_bindings.Bind(InsertLabel(hParent, label.c_str()), node.pNode);
    }
}

HTREEITEM TTreeFill::InsertElementItems(TXMLNode& element, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    const HTREEITEM hChildGroup = InsertElementItemsWithoutAttributes(element, hParent, hInsertAfter);
    // This relies on the attribute group standing directly before the child group.
    InsertAttributeItems(element, m_tree.GetPrevSiblingItem(hChildGroup));
    return hChildGroup;
}

HTREEITEM TTreeFill::InsertElementItemsWithoutAttributes(TXMLNode& element, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    const std::u16string_view value = TextOf(element.GetValue());
    const bool bShowsValue = ShowsValueInLabel(value);
    if (bShowsValue) {
        TLongValues::MakeLabel(m_strLabel, TextOf(element.GetName()), value);
    } else {
        m_strLabel.assign(TextOf(element.GetName()));
        // A label that is a bare element name recurs for every element of that name: the first
        // names met share one copy each.
        m_tree.ShareLabel(m_strLabel);
    }
    const HTREEITEM hElement = InsertLabel(hParent, m_strLabel.c_str(), hInsertAfter);
    m_bindings.Bind(hElement, element.GetDOMNode());
    // A value of 4096 code units is shown whole and needs no entry; one of 4097 is cut and gets
    // one.
    if (bShowsValue && TLongValues::IsLong(value)) {
        m_bindings.LongValues().SetModelValue(hElement, element.GetDOMNode(), false, {});
    }
    return InsertElementGroups(m_tree, hElement);
}

unsigned TTreeFill::InsertAttributeItems(TXMLNode& element, HTREEITEM hAttributes, unsigned first, unsigned nCount) {
    const unsigned count = m_parser.GetAttributeCount(&element);
    if (first >= count) {
        return count;
    }
    // Comparing the remainder avoids an overflow in first + nCount: with first 64 and nCount
    // UINT_MAX the sum would wrap to 63. The check above keeps count - first from going below
    // zero.
    const unsigned end = count - first < nCount ? count : first + nCount;
    TXMLNode attribute;
    for (unsigned i = first; i < end; ++i) {
        // An attribute that can't be read is skipped but still counted, so the answered index
        // moves on and a caller working in slices gets to the end.
        if (!m_parser.GetAttribute(i, &element, &attribute)) {
            continue;
        }
        const std::u16string_view value = TextOf(attribute.GetValue());
        TLongValues::MakeLabel(m_strLabel, TextOf(attribute.GetName()), value);
        const HTREEITEM hAttribute = InsertLabel(hAttributes, m_strLabel.c_str());
        if (TLongValues::IsLong(value)) {
            m_bindings.LongValues().SetModelValue(hAttribute, element.GetDOMNode(), true, TextOf(attribute.GetName()));
        }
    }
    return end;
}

HTREEITEM TTreeFill::InsertLabel(HTREEITEM hParent, const char16_t* pszLabel, HTREEITEM hInsertAfter) {
    return m_tree.InsertItem(pszLabel, hParent ? hParent : TVI_ROOT, hInsertAfter);
}
