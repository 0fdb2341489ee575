/*
 * Turns the tree's selection into clipboard text. The constructor collects the items and settles
 * their kind, starting from the first one; the other methods only read the result, so an object
 * describes the selection as it stood when it was built. Element text is written by the parser
 * from the bound DOM nodes, while attribute and node text is put together from the items' labels.
 */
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
    // The role alone is not enough for the first node item: if its label does not parse, nothing
    // is copyable.
    m_bNodes = IsNodeRole(first) && ParseNodeLabel(tree.GetItemTextView(m_vecItems.front()));
    m_bCopyable = first == EItemRole::Element || first == EItemRole::Attribute || m_bNodes;
    for (const HTREEITEM hItem : m_vecItems) {
        const EItemRole role = ClassifyItem(tree, hItem);
        // Items must share the first one's role, except that node roles mix: a comment next to a
        // CDATA section passes, an element next to an attribute does not.
        m_bCopyable = m_bCopyable && (role == first || (m_bNodes && IsNodeRole(role)));
    }
}

bool TClipboardCopy::CanCut() const {
    if (!m_bCopyable) {
        return false;
    }
    for (const HTREEITEM hItem : m_vecItems) {
        // One document element among the items bars the whole cut.
        if (hItem == DocumentElementItem(m_tree)) {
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
            // Nodes are joined with nothing between them, since added white space would itself be
            // read back as text. Attributes a and b give a="1" b="2".
            text += m_bElements ? u"\n" : m_bNodes ? u"" : u" ";
        }
        if (m_bNodes) {
            text += NodeMarkup(m_tree.GetItemTextView(hItem));
            continue;
        }
        if (!m_bElements) {
            text += AttributePair(bindings.LongValues().FullLabel(hItem, m_tree.GetItemTextView(hItem)));
            continue;
        }
        TXMLNode element;
        element.SetDOMNode(bindings.Find(hItem));
        // One element that cannot be written gives up the whole text, so the caller gets no
        // partial copy.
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

std::u16string TClipboardCopy::NodeMarkup(std::u16string_view label) {
    const std::optional<TNodeLabel> node = ParseNodeLabel(label);
    const std::u16string value(node ? node->value : std::u16string_view());
    // A label that does not parse is handled as empty text and yields an empty string, so node is
    // only dereferenced in a case that proves it is set.
    switch (node ? node->kind : EShownNodeKind::Text) {
        case EShownNodeKind::Comment:
            return u"<!--" + value + u"-->";
        case EShownNodeKind::ProcessingInstruction:
            return u"<?" + std::u16string(node->target) + (value.empty() ? u"" : u" " + value) + u"?>";
        case EShownNodeKind::CData:
            return u"<![CDATA[" + value + u"]]>";
        case EShownNodeKind::Text:
            break;
    }
    std::u16string escaped;
    for (const char16_t c : value) {
        // The > is escaped too, because XML does not allow "]]>" to stand in plain text.
        escaped += c == u'&' ? u"&amp;" : c == u'<' ? u"&lt;" : c == u'>' ? u"&gt;" : std::u16string(1, c);
    }
    return escaped;
}

std::optional<std::u16string> TClipboardCopy::FirstRefusedName(bool xml11) const {
    // Attribute and node selections loop over an empty vector and so answer nullopt.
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
