// What Copy and Cut take from the XML tree and the text they put on the clipboard: the selected
// items without a selected ancestor (the caret alone while multiple selection is off). Element
// items give their elements' XML text as a save writes it, one after the other on lines of their
// own; attribute items give name="value" pairs, escaped, separated by spaces. Only element items
// or only attribute items are copied together; comment, processing instruction, CDATA and text
// items (while the tree shows every kind of node) give their markup ("<!--text-->", "<?target
// data?>", "<![CDATA[text]]>", escaped text) one after the other; group items, "#text" items of
// a tree that does not show them and a mixed selection are not copied, and the document element
// is copied but never cut.
#pragma once

#include "platform/treeview/treetypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CEditTreeCtrlEx;
class TElementBindings;
class TXMLParser;

class TClipboardCopy {
public:
    explicit TClipboardCopy(const CEditTreeCtrlEx& tree);

    const std::vector<HTREEITEM>& GetItems() const { return m_vecItems; }
    bool CanCopy() const { return m_bCopyable; }
    // True when the items are element items (their text comes from the model).
    bool CopiesElements() const { return m_bCopyable && m_bElements; }
    bool CanCut() const;
    // The text of the items. Element items must be bound to their elements, as the write-back
    // leaves them; nullopt when one is not, or when the model cannot write one.
    std::optional<std::u16string> GetText(TXMLParser* pParser, const TElementBindings& bindings) const;
    // The first name in the items' subtrees, in tree order, that the document's XML version
    // cannot take as an element or attribute name; nullopt when every one can.
    std::optional<std::u16string> FirstRefusedName(bool xml11) const;

    // An attribute item's label as a name="value" pair: the value's &, <, " and line breaks and
    // tabs written as references, so that reading the pair gives the value back, and so are the
    // characters XML 1.1 takes only as references (base/xmlchars.h).
    static std::u16string AttributePair(std::u16string_view label);

private:
    // The markup of a node item's label.
    static std::u16string NodeMarkup(std::u16string_view label);

    const CEditTreeCtrlEx& m_tree;
    std::vector<HTREEITEM> m_vecItems;
    bool m_bElements = false;
    bool m_bNodes = false;
    bool m_bCopyable = false;
};
