/*
 * Works out what an item's label would become, without changing the tree. Replace passes over
 * items of other roles, splits the whole label, runs the pattern on each part in scope and joins
 * the parts again. Refusal then judges the result. A refused label is still returned along with
 * its reason, so the caller must look at the refusal before applying it.
 */
#include "view/labelreplace.h"

#include "base/xmlchars.h"
#include "model/xmlnamecheck.h"
#include "platform/treeview/treectrl.h"
#include "view/longvalues.h"
#include "view/xmlitemrole.h"
#include "view/xmllabels.h"

namespace {

constexpr char16_t kSeparatorInName[] = u"A name cannot hold '='";
constexpr char16_t kReservedLabel[] = u"A label cannot become \"Attributes\", \"Child Nodes ...\" or \"Value\"";

// Group items that are themselves empty do not count.
bool HasChildNodesOrAttributes(const CTreeCtrl& tree, HTREEITEM hElement) {
    for (HTREEITEM hGroup = tree.GetChildItem(hElement); hGroup; hGroup = tree.GetNextSiblingItem(hGroup)) {
        if (tree.ItemHasChildren(hGroup)) {
            return true;
        }
    }
    return false;
}

}  // namespace

TLabelReplace::TLabelReplace(const CTreeCtrl& tree, const TLongValues& longValues, const TFindRequest& request,
                             bool bXML11)
    : m_tree(tree), m_longValues(longValues), m_request(request), m_pattern(request), m_bXML11(bXML11) {}

bool TLabelReplace::ReplacesIn(HTREEITEM hItem) const {
    if (IsReservedLabel(m_tree.GetItemTextView(hItem))) {
        return false;
    }
    const EItemRole role = ClassifyItem(m_tree, hItem);
    return role == EItemRole::Element || role == EItemRole::Attribute || role == EItemRole::Text;
}

// bChanged is only ever set, never cleared, so the calls for name and value add up. A match
// replaced by the same text is no change.
std::u16string TLabelReplace::ReplacedPart(std::u16string_view part, bool bInScope, bool& bChanged) const {
    if (bInScope) {
        if (std::optional<std::u16string> replaced = m_pattern.Replace(part, m_request.replacement)) {
            bChanged = bChanged || *replaced != part;
            return std::move(*replaced);
        }
    }
    return std::u16string(part);
}

std::optional<TLabelReplace::TReplacement> TLabelReplace::Replace(HTREEITEM hItem) const {
    if (!IsValid() || !hItem || !ReplacesIn(hItem)) {
        return std::nullopt;
    }
    // The shown label may be cut; matching on it would miss the rest of the value and carry the
    // cut mark into the new label.
    const std::u16string whole = m_longValues.FullLabel(hItem, m_tree.GetItemTextView(hItem));
    const TLabelParts parts = SplitLabel(whole);
    // A scope that is neither Names nor Values covers both parts. For "id=7" with 7 replaced by 8
    // in values only, the name stays "id" and the label becomes "id=8".
    const bool bNames = m_request.scope != EReplaceScope::Values;
    const bool bValues = m_request.scope != EReplaceScope::Names;
    bool bChanged = false;
    const std::u16string name = ReplacedPart(parts.name, bNames, bChanged);
    std::u16string label = name;
    if (parts.bHasValue) {
        label += g_szSeparator + ReplacedPart(parts.value, bValues, bChanged);
    }
    if (!bChanged) {
        return std::nullopt;
    }
    std::u16string refusal = Refusal(hItem, name, label);
    return TReplacement{std::move(label), std::move(refusal)};
}

std::u16string TLabelReplace::Refusal(HTREEITEM hItem, std::u16string_view name, std::u16string_view label) const {
    // A name that took an '=' would give the label another name and value.
    if (name.find(g_szSeparator) != std::u16string_view::npos) {
        return kSeparatorInName;
    }
    if (IsReservedLabel(label)) {
        return kReservedLabel;
    }
    if (const std::optional<char32_t> character = FirstUncarriedCharacter(label, m_bXML11)) {
        return UncarriedCharacterText(*character, m_bXML11);
    }
    // The role comes from the label the tree still holds, while bTextItem below looks at the new
    // one; comparing them shows an element about to turn into text.
    const EItemRole role = ClassifyItem(m_tree, hItem);
    // A "#text=..." label under a child group is its element's text, not a name.
    const bool bTextItem = IsTextLabel(label) && hItem != m_tree.GetRootItem();
    if (bTextItem && role == EItemRole::Element && HasChildNodesOrAttributes(m_tree, hItem)) {
        return g_szCantMakeText;
    }
    // An attribute's name is checked even if it reads like a text label, and so is a text item's
    // new name once it no longer does.
    if (!bTextItem || role == EItemRole::Attribute) {
        if (const std::optional<std::u16string> reason = WhyNotXmlName(name, m_bXML11)) {
            return RefusedNameText(name, role == EItemRole::Attribute, *reason);
        }
    }
    return {};
}
