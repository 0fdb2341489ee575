// CXMLTreeCtrl: the rules for comment, processing instruction, CDATA and text items while the
// tree shows every kind of node: where new ones go, which labels they refuse, and the element
// label that shows the joined text of its text items.
#include "view/xmltreectrl.h"

#include "model/nodetextcheck.h"
#include "model/xmlnamecheck.h"
#include "platform/core/menu.h"
#include "platform/treeview/edit.h"
#include "platform/treeview/labelcompare.h"
#include "treectrl/treeeditactions.h"
#include "view/nodeicons.h"
#include "view/viewcommands.h"
#include "view/xmllabels.h"
#include "view/xmltreeowner.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr char16_t kStepInsertNode[] = u"New Item";
constexpr char16_t kOnlyAtTopLevel[] =
    u"Only comments and processing instructions can stand beside the document element";
constexpr char16_t kAllNodesOff[] =
    u"Comments, processing instructions and CDATA sections are items only while View > All Nodes is on";

// The context menu's entries for new node items, with the kind each one makes.
struct TNodeEntry {
    UINT nID;
    EShownNodeKind kind;
    const char16_t* pszText;
};
// Both MapNodeEntries and AddNodeEntries walk this table, so a row added here gets its handler and
// its menu entry together.
constexpr TNodeEntry kNodeEntries[] = {
    {ID_EDIT_INSERT_COMMENT, EShownNodeKind::Comment, u"New Comment"},
    {ID_EDIT_INSERT_INSTRUCTION, EShownNodeKind::ProcessingInstruction, u"New Processing Instruction"},
    {ID_EDIT_INSERT_CDATA, EShownNodeKind::CData, u"New CDATA"},
    {ID_EDIT_INSERT_TEXT, EShownNodeKind::Text, u"New Text"},
};

bool IsTextKind(EShownNodeKind kind) { return kind == EShownNodeKind::Text || kind == EShownNodeKind::CData; }

}  // namespace

// Shared by the insert itself and by the greying of menu entries. On success a null hParent means
// the top level, which the caller must turn into TVI_ROOT for an insert; on failure neither output
// is touched.
bool CXMLTreeCtrl::NodeItemPlace(EShownNodeKind kind, HTREEITEM& hParent, HTREEITEM& hAfter) const {
    const HTREEITEM hCurrent = GetSelectedItem();
    const HTREEITEM hRoot = DocumentElementItem(*this);
    if (!m_pOwner->ShowsAllNodes() || !hCurrent || !hRoot) {
        return false;
    }
    const EItemRole role = ClassifyItem(*this, hCurrent);
    const bool bTopLevel = !GetParentItem(hCurrent);
    if (bTopLevel && !IsTextKind(kind)) {
        // Beside the document element: after the current top-level item.
        hParent = nullptr;
        hAfter = hCurrent;
        return true;
    }
    // Below the top level, a current element or node item gets the new item as its next sibling,
    // not as its child.
    if ((role == EItemRole::Element || IsNodeRole(role)) && !bTopLevel) {
        hParent = GetParentItem(hCurrent);
        hAfter = hCurrent;
        return true;
    }
    // Into the child group of the current element, or of the document element.
    HTREEITEM hElement = bTopLevel ? hRoot : hCurrent;
    if (role == EItemRole::ChildGroup || role == EItemRole::AttributeGroup) {
        hElement = GetParentItem(hCurrent);
    } else if (role == EItemRole::Attribute) {
        // An attribute sits in the attribute group, which sits in the element, hence two steps up.
        hElement = GetParentItem(GetParentItem(hCurrent));
    } else if (!bTopLevel) {
        return false;
    }
    const HTREEITEM hGroup = NewChildParentOf(hElement);
    // NewChildParentOf returns the element itself when it has no child group; then there is no
    // place for the item.
    if (hGroup == hElement || ClassifyItem(*this, hGroup) != EItemRole::ChildGroup) {
        return false;
    }
    hParent = hGroup;
    hAfter = TVI_LAST;
    return true;
}

bool CXMLTreeCtrl::InsertNewNodeItem(EShownNodeKind kind) {
    HTREEITEM hParent = nullptr;
    HTREEITEM hAfter = TVI_LAST;
    // An open label edit blocks the insert, before any place is looked up.
    if (GetEditControl() || !NodeItemPlace(kind, hParent, hAfter)) {
        return false;
    }
    const bool bInstruction = kind == EShownNodeKind::ProcessingInstruction;
    std::u16string label = bInstruction ? MakeNodeLabel(kind, u"Edit", {}) : MakeNodeLabel(kind, {}, u"Edit");
    // The 4 is the length of the placeholder "Edit", which must stay the end of the label. If the
    // label has 12 characters, the selection runs from 8 to the end, so typing replaces just the
    // placeholder. Changing the placeholder means changing this number.
    const int nKindLength = static_cast<int>(label.size()) - 4;
    TVINSERTSTRUCT insert{};
    insert.hParent = hParent ? hParent : TVI_ROOT;
    insert.hInsertAfter = hAfter;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = label.data();
    if (!CEditTreeCtrlEx::InsertNewItem(&insert)) {
        return false;
    }
    // The kind stays as it is: the edit begins on what follows it.
    if (CEdit* pEdit = GetEditControl()) {
        pEdit->SetSel(nKindLength, -1);
    }
    return true;
}

// Returns true when the label was refused, after RefuseLabel has been given the reason. A null
// text, which a tree view reports for a cancelled edit, is never refused.
bool CXMLTreeCtrl::RefuseNodeLabel(HTREEITEM hItem, const char16_t* pszText) {
    if (!pszText) {
        return false;
    }
    const std::optional<TNodeLabel> node = ParseNodeLabel(pszText);
    const bool bAllNodes = m_pOwner->ShowsAllNodes();
    // The document element is excluded here although it has no parent, because its label is an
    // element's and not a node's.
    const bool bTopLevel = !GetParentItem(hItem) && hItem != DocumentElementItem(*this);
    std::optional<std::u16string> reason;
    // The order of the tests decides which reason is given: the top-level rule comes first,
    // whether All Nodes is on or off. With All Nodes off, a label that parses as text passes below
    // the top level, and the content check runs only while All Nodes is on.
    if (bTopLevel && (!node || IsTextKind(node->kind))) {
        reason = kOnlyAtTopLevel;
    } else if (node && !bAllNodes && node->kind != EShownNodeKind::Text) {
        reason = kAllNodesOff;
    } else if (node && bAllNodes) {
        reason = WhyNotNodeText(node->kind, node->target, node->value, m_pOwner->IsXML11Document());
    }
    if (!reason) {
        return false;
    }
    RefuseLabel(hItem, pszText, *reason);
    return true;
}

bool CXMLTreeCtrl::FitsAtTopLevelDrop(EItemRole role, HTREEITEM hParent) const {
    return !hParent && m_pOwner->ShowsAllNodes() && FitsAtTopLevel(role);
}

// Values are joined in tree order with nothing between them: text "ab", a comment and CDATA "cd"
// give "abcd".
std::u16string CXMLTreeCtrl::JoinedTextItems(HTREEITEM hChildGroup) const {
    std::u16string text;
    for (HTREEITEM h = GetChildItem(hChildGroup); h; h = GetNextSiblingItem(h)) {
        const std::optional<TNodeLabel> node = ParseNodeLabel(GetItemTextView(h));
        if (node && IsTextKind(node->kind)) {
            text += node->value;
        }
    }
    return text;
}

// Keeps an element's label and its text items in step in both directions: an edited text or CDATA
// item rebuilds the element's label, and an edited element label replaces the items. before is the
// label as it was before the edit.
void CXMLTreeCtrl::FollowTextEdit(HTREEITEM hItem, const std::u16string& before) {
    if (!m_pOwner->ShowsAllNodes()) {
        return;
    }
    const EItemRole role = ClassifyItem(*this, hItem);
    if (role == EItemRole::Text || role == EItemRole::CData) {
        FollowTextItems(GetParentItem(hItem));
        return;
    }
    const HTREEITEM hGroup = NewChildParentOf(hItem);
    const TLabelParts parts = SplitLabel(GetItemTextView(hItem));
    // When only the name changed, the items stay, so the division into text and CDATA items
    // survives a rename.
    if (role != EItemRole::Element || hGroup == hItem || parts.value == SplitLabel(before).value) {
        return;
    }
    // The element's new text takes the place of its text and CDATA items, where the first stood.
    HTREEITEM hAfter = TVI_FIRST;
    bool bFound = false;
    for (HTREEITEM h = GetChildItem(hGroup); h;) {
        // Fetched before h may be removed, as a removed item no longer leads to its sibling.
        const HTREEITEM hNext = GetNextSiblingItem(h);
        const std::optional<TNodeLabel> node = ParseNodeLabel(GetItemTextView(h));
        if (node && IsTextKind(node->kind)) {
            bFound = true;
            RemoveSubtree(h);
        } else if (!bFound) {
            hAfter = h;
        }
        h = hNext;
    }
    // Without any text item, hAfter has run on to the last child; the new text belongs before all
    // children.
    if (!bFound) {
        hAfter = TVI_FIRST;
    }
    if (!parts.value.empty()) {
        const std::u16string label = MakeNodeLabel(EShownNodeKind::Text, {}, parts.value);
        RecordInsertedSubtree(InsertItem(label.c_str(), hGroup, hAfter));
    }
}

// False means that nothing was done here, also when the level holds no node items; true means the
// level is dealt with, even if it was already in order.
bool CXMLTreeCtrl::SortElementsAmongNodes(HTREEITEM hItem) {
    if (!m_pOwner->ShowsAllNodes() || !hItem || !CanSortLevel(hItem)) {
        return false;
    }
    const HTREEITEM hParent = GetParentItem(hItem);
    // Each element item with the node items before it, in order; the node items after the last.
    struct TRun {
        std::u16string key;
        std::vector<HTREEITEM> items;
    };
    // The last run is always open: an element closes it and starts another. Comment c1, elements B
    // and A, then comment c2 give the runs [c1 B], [A], [c2], which sort to A, c1, B, c2.
    std::vector<TRun> runs(1);
    bool bNodes = false;
    for (HTREEITEM h = GetChildItem(hParent); h; h = GetNextSiblingItem(h)) {
        runs.back().items.push_back(h);
        if (IsNodeRole(ClassifyItem(*this, h))) {
            bNodes = true;
        } else {
            runs.back().key = FoldLabel(GetItemTextView(h));
            runs.emplace_back();
        }
    }
    if (!bNodes) {
        return false;
    }
    // The final run holds only trailing node items, or nothing, and has no key, so it stays out of
    // the sort. The sort is stable, so elements with equal labels keep their order.
    const auto last = runs.end() - 1;
    std::stable_sort(runs.begin(), last,
                     [](const TRun& a, const TRun& b) { return CompareFoldedLabels(a.key, b.key) < 0; });
    std::vector<HTREEITEM> order;
    for (const TRun& run : runs) {
        order.insert(order.end(), run.items.begin(), run.items.end());
    }
    // Must be read before SetChildOrder, since undo needs the old order. An unchanged order
    // returns without adding a history step.
    std::vector<HTREEITEM> before = COrderAction::ChildrenOf(*this, hParent);
    if (order == before) {
        return true;
    }
    const CTreeEditStepScope step(m_history, kStepSort);
    SetChildOrder(hParent ? hParent : TVI_ROOT, order);
    m_history.Record(std::make_unique<COrderAction>(hParent, std::move(before)));
    return true;
}

int CXMLTreeCtrl::RowImage(HTREEITEM hItem, int nStoredImage) const {
    return m_pOwner->ShowsAllNodes() ? NodeIconOf(ClassifyItem(*this, hItem)) : nStoredImage;
}

void CXMLTreeCtrl::MapNodeEntries() {
    for (const TNodeEntry& entry : kNodeEntries) {
        // InsertNewNodeItem asks NodeItemPlace again, so a command that arrives without the menu
        // obeys the same placement rules.
        m_commandMap.OnCommand(entry.nID, [this, kind = entry.kind] { InsertNewNodeItem(kind); });
    }
}

void CXMLTreeCtrl::AddNodeEntries(CMenu& menu) {
    if (!m_pOwner->ShowsAllNodes()) {
        return;
    }
    menu.AppendMenu(MF_SEPARATOR);
    for (const TNodeEntry& entry : kNodeEntries) {
        // The place is computed only to learn whether one exists; both handles are discarded.
        HTREEITEM hParent = nullptr;
        HTREEITEM hAfter = nullptr;
        const UINT nFlags = MF_STRING | (NodeItemPlace(entry.kind, hParent, hAfter) ? 0u : MF_GRAYED);
        menu.AppendMenu(nFlags, entry.nID, entry.pszText);
    }
}

void CXMLTreeCtrl::FollowTextItems(HTREEITEM hChildGroup) {
    if (!m_pOwner->ShowsAllNodes() || !hChildGroup || !IsItemInTree(hChildGroup) ||
        ClassifyItem(*this, hChildGroup) != EItemRole::ChildGroup) {
        return;
    }
    // The element's label shows the joined text of its text items.
    const HTREEITEM hElement = GetParentItem(hChildGroup);
    const std::u16string text = JoinedTextItems(hChildGroup);
    std::u16string label(SplitLabel(GetItemTextView(hElement)).name);
    // If the text is not one to show in a label, the label shrinks to the name alone.
    if (ShowsValueInLabel(text)) {
        label += g_szSeparator;
        label += text;
    }
    // An equal label leaves no history entry. The old text is recorded before SetItemText
    // overwrites it.
    if (label != GetItemTextView(hElement)) {
        m_history.Record(std::make_unique<CLabelAction>(hElement, GetItemText(hElement)));
        SetItemText(hElement, label.c_str());
    }
}
