// Replace in the labels of the XML tree: the pattern of the find bar (view/labelpattern.h) is
// replaced in element, attribute and text items, in their names, their values or both (never
// across the '=' between them), in the whole name or value or in part of it; group items and
// "Value" items are never changed. A new label is checked as a rename of the item is checked:
// its name may not take an '=', it may not become a reserved label, it must be text the
// document's XML version can carry, its name must be an XML name (model/xmlnamecheck.h), and an
// element item with attributes or child nodes may not become a text item.
#pragma once

#include "platform/core/findbar.h"
#include "platform/treeview/treetypes.h"
#include "view/labelpattern.h"

#include <optional>
#include <string>
#include <string_view>

class CTreeCtrl;
class TLongValues;

class TLabelReplace {
public:
    // A label cut for its long value is replaced in as its whole label (view/longvalues.h).
    TLabelReplace(const CTreeCtrl& tree, const TLongValues& longValues, const TFindRequest& request, bool bXML11);

    bool IsValid() const { return m_pattern.IsValid(); }
    const std::u16string& GetError() const { return m_pattern.GetError(); }

    struct TReplacement {
        std::u16string label;    // the whole label, its value not cut
        std::u16string refusal;  // why the item may not take the label, as a rename says it; empty: it may
    };
    // What hItem's label becomes, or nothing when the item is not one to replace in or nothing in
    // its scope matches.
    std::optional<TReplacement> Replace(HTREEITEM hItem) const;

private:
    std::u16string Refusal(HTREEITEM hItem, std::u16string_view name, std::u16string_view label) const;
    bool ReplacesIn(HTREEITEM hItem) const;
    std::u16string ReplacedPart(std::u16string_view part, bool bInScope, bool& bChanged) const;

    const CTreeCtrl& m_tree;
    const TLongValues& m_longValues;
    TFindRequest m_request;
    TLabelPattern m_pattern;
    bool m_bXML11;
};
