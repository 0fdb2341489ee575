/*
 * Puts the XML item scheme on top of the generic edit tree: overrides first test an operation
 * against the item's role, then hand the work to CEditTreeCtrlEx. Inserting runs from
 * InsertNewItem, which raises a flag for the kind of item, to OnItemInserted, which reads and
 * lowers it. Label edits run from OnBeginLabelEdit to OnEndLabelEdit, where the refusals come
 * first, then long values, then the plain rename. Multi-part changes sit inside a scope on
 * m_history so that one undo covers them. Changes reach the document through m_pOwner, while
 * m_bClosing mutes the deletions of a closing or refilling tree.
 */
#include "view/xmltreectrl.h"

#include "base/xmlchars.h"
#include "model/xmlnamecheck.h"
#include "platform/core/messagebox.h"
#include "platform/treeview/edit.h"
#include "view/longvalueaction.h"
#include "view/xmlitemrole.h"
#include "view/xmllabels.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr char16_t kCantEdit[] = u"Can't Edit this Item";
constexpr char16_t kConfirmDelete[] = u"Are you sure you want to delete?";
constexpr char16_t kCantDeleteRoot[] = u"Can't Delete Root Item";
constexpr char16_t kCantDelete[] = u"Can't Delete this Item";

// Shared by the two places that refuse a second attribute of one name: the end of a label edit and
// a copy dropped within the attribute's own group.
std::u16string DuplicateAttributeText(std::u16string_view name) {
    return u"The element has an attribute named '" + std::u16string(name) + u"' already";
}

// The owner of a control on its own: a document of XML 1.0 without a grammar, where nothing is
// marked modified or pasted.
class TNoTreeOwner final : public IXMLTreeOwner {
public:
    bool IsXML11Document() const override { return false; }
    void SetModified(BOOL /*bModified*/) override {}
    void SyncModifiedWithHistory() override {}
    void OnTreeItemCopied(HTREEITEM /*hSource*/) override {}
    bool PasteText(std::u16string_view /*text*/, HTREEITEM /*hTarget*/) override { return false; }
    std::vector<TGuideEntry> CompletionsFor(HTREEITEM /*hItem*/, std::u16string_view /*label*/) const override {
        return {};
    }
    void AddGrammarEntries(CMenu& /*menu*/) override {}
    void OnGrammarMenuEntry(std::size_t /*index*/) override {}
    bool ShowsAllNodes() const override { return false; }
};

// One instance serves every control without an owner, which works because it holds no state. Being
// a local static, it is built at the first call and outlives the controls that point to it until
// the program ends.
IXMLTreeOwner& NoTreeOwner() {
    static TNoTreeOwner owner;
    return owner;
}

}  // namespace

// Ctrl+S is the editor's Save wherever the focus is: the tree gives the key up, so that it travels
// on to the frame's accelerators, and its menu shows the sort of one level without it. Ctrl+Shift+S
// still sorts a level and everything below it.
CXMLTreeCtrl::CXMLTreeCtrl() : m_pOwner(&NoTreeOwner()) {
    // The first index is Ctrl, the inner key Shift: erasing false removes the entry without Shift
    // and leaves the one with it.
    m_mapKeys['S'][true].erase(false);
    // Every element has one group of each kind: the tree keeps a single copy of their labels.
    ShareLabel(g_szAttributesLabel);
    ShareLabel(g_szChildNodesLabel);
    // The ids run from 0x6000 to 0x63FF, both included, and the owner gets a plain index: 0x6005
    // arrives as 5. The lambda reads m_pOwner when the command comes, so an owner set after
    // construction is the one that is asked.
    m_commandMap.OnCommandRange(kFirstGrammarMenuEntry, kFirstGrammarMenuEntry + kGrammarMenuEntries - 1,
                                [this](UINT nID) { m_pOwner->OnGrammarMenuEntry(nID - kFirstGrammarMenuEntry); });
    MapNodeEntries();
}

void CXMLTreeCtrl::ExtendContextMenu(CMenu* pMenu) {
    if (pMenu) AddNodeEntries(*pMenu);
    if (pMenu) m_pOwner->AddGrammarEntries(*pMenu);
    CEditTreeCtrlEx::ExtendContextMenu(pMenu);
}

CXMLTreeCtrl::~CXMLTreeCtrl() = default;

// A null owner is replaced here, so m_pOwner is never null and the other methods use it without a
// test.
void CXMLTreeCtrl::SetOwner(IXMLTreeOwner* pOwner) { m_pOwner = pOwner ? pOwner : &NoTreeOwner(); }

// The role comes from the parent alone and is settled before anything is inserted; a parent that
// takes neither an element nor an attribute ends the call with no flag raised. The flag must be up
// before the base call, because OnItemInserted has no other way to tell what the new item is.
bool CXMLTreeCtrl::InsertNewItem(TVINSERTSTRUCT* pInsert) {
    if (!pInsert) {
        return false;
    }
    switch (NewItemRoleUnder(pInsert->hParent)) {
        case EItemRole::Element:
            m_bNewElement = true;
            break;
        case EItemRole::Attribute:
            m_bNewAttribute = true;
            break;
        default:
            return false;
    }
    PlaceAfterCurrentItem(*pInsert);
    return CEditTreeCtrlEx::InsertNewItem(pInsert);
}

void CXMLTreeCtrl::OnItemInserted(HTREEITEM hNew) {
    SetModified();
    if (m_bNewAttribute) {
        m_bNewAttribute = false;
    } else if (m_bNewElement) {
        // Lowered before the groups go in, so that IsInsertingElement answers false while they are
        // being inserted.
        m_bNewElement = false;
        InsertElementGroups(*this, hNew);
    }
}

// One question covers all the items, and the step opens only after a yes, so a declined delete
// leaves no step. The label updates at the end run while the step is still open and are undone
// with the deletions.
bool CXMLTreeCtrl::DoDelete(HTREEITEM hItem) {
    if (AfxMessageBox(kConfirmDelete, MB_YESNO) != IDYES) {
        return false;
    }
    bool bAllDeleted = true;
    const CTreeEditStepScope step(m_history, kStepDelete);
    std::vector<HTREEITEM> vecParents;
    for (HTREEITEM h : ItemsToDelete(hItem)) {
        // Read before the delete, since a removed item can no longer be asked for its parent. The
        // parents themselves survive: no item in the list has a selected ancestor.
        vecParents.push_back(GetParentItem(h));
        // bAllDeleted stands last so that an earlier refusal does not short-circuit later
        // deletions. With three items and the second refused, the third is still deleted and the
        // result is false.
        bAllDeleted = !RefuseDelete(h) && CEditTreeCtrl::DoDelete(h) && bAllDeleted;
    }
    for (const HTREEITEM hParent : vecParents) {
        FollowTextItems(hParent);
    }
    return bAllDeleted;
}

// With two or more items selected, the selection alone decides and hItem is not looked at.
std::vector<HTREEITEM> CXMLTreeCtrl::ItemsToDelete(HTREEITEM hItem) const {
    if (GetSelectedCount() < 2) {
        return {hItem};
    }
    std::vector<HTREEITEM> vecItems;
    CollectTopSelectedItems(vecItems);
    return vecItems;
}

bool CXMLTreeCtrl::RefuseDelete(HTREEITEM hItem) const {
    if (hItem == DocumentElementItem(*this)) {
        AfxMessageBox(kCantDeleteRoot, MB_OK);
        return true;
    }
    if (IsReservedLabel(GetItemText(hItem))) {
        AfxMessageBox(kCantDelete, MB_OK);
        return true;
    }
    return false;
}

bool CXMLTreeCtrl::CanEditLabel(HTREEITEM hItem) {
    return CEditTreeCtrlEx::CanEditLabel(hItem) && !IsReservedLabel(GetItemText(hItem));
}

// Adds only the reserved labels to the base's rule. The document element is stopped later, in
// RefuseDelete, which has a message of its own for it.
bool CXMLTreeCtrl::CanDeleteItem(HTREEITEM hItem) {
    return CEditTreeCtrlEx::CanDeleteItem(hItem) && !IsReservedLabel(GetItemText(hItem));
}

bool CXMLTreeCtrl::CanDragItem(TVITEM* pItem) {
    if (!CEditTreeCtrlEx::CanDragItem(pItem) || pItem->hItem == DocumentElementItem(*this)) {
        return false;
    }
    const EItemRole role = ClassifyItem(*this, pItem->hItem);
    return role == EItemRole::Element || IsNodeRole(role) || role == EItemRole::Attribute;
}

// With no parent the child role is Unwritten, and only FitsAtTopLevelDrop can then admit an item.
// One unfit item refuses the whole drop.
bool CXMLTreeCtrl::CanDropItem(HTREEITEM hDragged, HTREEITEM hTarget, EDropHint hint) {
    if (!CEditTreeCtrlEx::CanDropItem(hDragged, hTarget, hint) || hint == DROP_NONE) {
        return false;
    }
    const HTREEITEM hParent = DropParent(hTarget, hint);
    const EItemRole childRole = hParent ? RoleOfChildrenOf(*this, hParent) : EItemRole::Unwritten;
    // Every item the drop carries must keep its meaning at the new place.
    std::vector<HTREEITEM> vecItems;
    CollectTopSelectedItems(vecItems);
    // hDragged may be in the selection already; a second entry only repeats its test.
    vecItems.push_back(hDragged);
    for (HTREEITEM h : vecItems) {
        const EItemRole role = ClassifyItem(*this, h);
        if (h == DocumentElementItem(*this) || !(FitsAmong(role, childRole) || FitsAtTopLevelDrop(role, hParent))) {
            return false;
        }
        // An attribute moved within its own group would find its own name there, so the name test
        // is kept for attributes that come from elsewhere. Copies within the group are refused in
        // DropItem, since this method is not told whether the drop copies.
        const bool bAmongOthers = childRole == EItemRole::Attribute && GetParentItem(h) != hParent;
        if (bAmongOthers && AttributeNamed(hParent, SplitLabel(GetItemTextView(h)).name, nullptr)) {
            return false;
        }
    }
    return true;
}

// Names are compared exactly, so those differing only in case count as different. A rename passes
// its own item as hExcept; a drop passes null.
HTREEITEM CXMLTreeCtrl::AttributeNamed(HTREEITEM hGroup, std::u16string_view name, HTREEITEM hExcept) const {
    for (HTREEITEM h = GetChildItem(hGroup); h; h = GetNextSiblingItem(h)) {
        if (h != hExcept && SplitLabel(GetItemTextView(h)).name == name) {
            return h;
        }
    }
    return nullptr;
}

// DROP_CHILD lands inside the target, any other hint beside it, under the target's parent. Null is
// returned both for no target and for a place beside a top-level item.
HTREEITEM CXMLTreeCtrl::DropParent(HTREEITEM hTarget, EDropHint hint) const {
    if (!hTarget) {
        return nullptr;
    }
    return hint == DROP_CHILD ? hTarget : GetParentItem(hTarget);
}

bool CXMLTreeCtrl::CanSetLabel(TVITEM* pItem) {
    if (!CEditTreeCtrlEx::CanSetLabel(pItem)) {
        return false;
    }
    const HTREEITEM hItem = pItem->hItem;
    // Only an element item about to take a node label goes on to the check of its groups; a
    // cancelled edit (null text) and every other rename pass here.
    if (!pItem->pszText || !ParseNodeLabel(pItem->pszText) || ClassifyItem(*this, hItem) != EItemRole::Element) {
        return true;
    }
    // A text item's groups are not written: only an element item whose groups are empty may
    // become one.
    for (HTREEITEM hGroup = GetChildItem(hItem); hGroup; hGroup = GetNextSiblingItem(hGroup)) {
        // The test is on the groups' children, not the item's: the groups themselves are children
        // of an element item, even when it has no content.
        if (ItemHasChildren(hGroup)) {
            AfxMessageBox(g_szCantMakeText, MB_OK);
            return false;
        }
    }
    return true;
}

void CXMLTreeCtrl::DropItem(HTREEITEM hDragged, HTREEITEM hTarget, EDropHint hint, bool bCopy) {
    const HTREEITEM hParent = DropParent(hTarget, hint);
    if (bCopy && ClassifyItem(*this, hDragged) == EItemRole::Attribute && GetParentItem(hDragged) == hParent) {
        AfxMessageBox(DuplicateAttributeText(SplitLabel(GetItemTextView(hDragged)).name), MB_OK | MB_ICONWARNING);
        return;
    }
    const UINT nCountBefore = GetCount();
    // Taken before the base call, because a move removes hDragged from this place. Both the old
    // and the new parent may need their element's text joined again.
    const HTREEITEM hFrom = GetParentItem(hDragged);
    const CTreeEditStepScope step(m_history, bCopy ? kStepCopy : kStepMove);
    CEditTreeCtrlEx::DropItem(hDragged, hTarget, hint, bCopy);
    FollowTextItems(hFrom);
    FollowTextItems(hParent);
    // A copy raises the item count. A move ends with the count it began with, and is marked
    // through OnDeleteItem when its source goes.
    if (GetCount() != nCountBefore) {
        SetModified();
    }
}

void CXMLTreeCtrl::SortLevel(HTREEITEM hItem) {
    const HTREEITEM hLevelItem = hItem ? hItem : GetSelectedItem();
    const HTREEITEM hParent = hLevelItem ? GetParentItem(hLevelItem) : nullptr;
    const std::vector<HTREEITEM> vecBefore = ChildrenOf(hParent);
    if (!SortElementsAmongNodes(hLevelItem)) {
        CEditTreeCtrlEx::SortLevel(hItem);
    }
    // Handles are compared, not labels, so two items with equal labels that change places count as
    // a change.
    if (ChildrenOf(hParent) != vecBefore) {
        SetModified();
    }
}

std::vector<HTREEITEM> CXMLTreeCtrl::ChildrenOf(HTREEITEM hParent) const {
    std::vector<HTREEITEM> vecChildren;
    for (HTREEITEM h = GetChildItem(hParent); h; h = GetNextSiblingItem(h)) {
        vecChildren.push_back(h);
    }
    return vecChildren;
}

void CXMLTreeCtrl::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* pInfo = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
    const HTREEITEM hItem = pInfo->item.hItem;
    const std::u16string label = pInfo->item.pszText ? std::u16string(pInfo->item.pszText) : GetItemText(hItem);
    if (!IsReservedLabel(label)) {
        // OnEditTextChanged offers nothing while this is null; CloseCompletions resets it when the
        // edit ends.
        m_hEditedItem = hItem;
        *pResult = 0;
        // A cut label is edited with its whole value.
        if (m_bindings.LongValues().IsCut(hItem)) {
            // Kept in a member because pszText points into it after this handler has returned.
            m_strEditStart = m_bindings.LongValues().FullLabel(hItem, label);
            pInfo->item.pszText = m_strEditStart.data();
        }
        return;
    }
    AfxMessageBox(kCantEdit, MB_OK);
    *pResult = 1;
    SetFocus();
    SelectItem(hItem);
}

// Null text means the edit was given up; it holds no character to refuse and passes, as it does in
// the other label checks here.
bool CXMLTreeCtrl::RefuseUncarriedLabel(HTREEITEM hItem, const char16_t* pszText) {
    const bool bXML11 = m_pOwner->IsXML11Document();
    const auto character = pszText ? FirstUncarriedCharacter(pszText, bXML11) : std::nullopt;
    if (!character) {
        return false;
    }
    RefuseLabel(hItem, pszText, UncarriedCharacterText(*character, bXML11));
    return true;
}

bool CXMLTreeCtrl::RefuseUnnamedLabel(HTREEITEM hItem, const char16_t* pszText) {
    if (!pszText) {
        return false;
    }
    const std::u16string_view text(pszText);
    const EItemRole role = ClassifyItem(*this, hItem);
    const bool bAttribute = role == EItemRole::Attribute;
    // Node items are included because typing a plain name over a "#text=..." label would make an
    // element of the item, so that name must be valid too.
    const bool bElement = role == EItemRole::Element || IsNodeRole(role);
    // A "#text=..." label under a child group is its element's text, not a name; while the tree
    // shows every kind of node, so are the labels of the other node items.
    const bool bNodeLabel = m_pOwner->ShowsAllNodes() ? ParseNodeLabel(text).has_value() : IsTextLabel(text);
    // The document element gets no exemption: a node label typed there goes through the name test
    // like any other text.
    const bool bTextItem = bNodeLabel && hItem != DocumentElementItem(*this);
    if ((!bAttribute && !bElement) || (bElement && bTextItem)) {
        return false;
    }
    const std::u16string_view name = SplitLabel(text).name;
    const std::optional<std::u16string> reason = WhyNotXmlName(name, m_pOwner->IsXML11Document());
    if (!reason) {
        return false;
    }
    RefuseLabel(hItem, pszText, RefusedNameText(name, bAttribute, *reason));
    return true;
}

bool CXMLTreeCtrl::RefuseDuplicateAttribute(HTREEITEM hItem, const char16_t* pszText) {
    if (!pszText || ClassifyItem(*this, hItem) != EItemRole::Attribute) {
        return false;
    }
    const std::u16string_view name = SplitLabel(pszText).name;
    // hItem is left out of the search, or changing only an attribute's value would clash with its
    // own present name.
    if (!AttributeNamed(GetParentItem(hItem), name, hItem)) {
        return false;
    }
    RefuseLabel(hItem, pszText, DuplicateAttributeText(name));
    return true;
}

void CXMLTreeCtrl::RefuseLabel(HTREEITEM hItem, const char16_t* pszText, const std::u16string& message) {
    // Copied first: pszText belongs to the edit that is ending and need not last through the
    // message box and the opening of a new edit.
    const std::u16string text(pszText);
    AfxMessageBox(message, MB_OK);
    // The edit opens again on the refused text, so the user can mend it.
    if (CEdit* pEdit = EditLabel(hItem)) {
        pEdit->SetWindowText(text);
        pEdit->SetSel(0, -1);
    }
}

void CXMLTreeCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pInfo = reinterpret_cast<const NMTVDISPINFO*>(pNMHDR);
    const HTREEITEM hItem = pInfo->item.hItem;
    // Must come before the refusals. They reopen the edit, which sets m_hEditedItem again; closing
    // afterwards would clear it and leave the reopened edit without completions.
    CloseCompletions();
    // The chain stops at the first refusal, so the user gets one message and one reopened edit.
    if (RefuseUncarriedLabel(hItem, pInfo->item.pszText) || RefuseUnnamedLabel(hItem, pInfo->item.pszText) ||
        RefuseDuplicateAttribute(hItem, pInfo->item.pszText) || RefuseNodeLabel(hItem, pInfo->item.pszText)) {
        *pResult = 0;
        return;
    }
    if (EndLongLabelEdit(pNMHDR, pResult)) {
        return;
    }
    if (!pInfo->item.pszText) {
        // Given up: a new item given up at once is gone after this.
        CEditTreeCtrlEx::OnEndLabelEdit(pNMHDR, pResult);
        return;
    }
    const std::u16string before = GetItemText(hItem);
    // The label of a new item, and its element's label that follows it, belong to the step that
    // made the item: one undo takes both back.
    const bool bNewItem = hItem == m_hNewItemEdit;
    const CTreeEditJoinScope step(m_history, bNewItem ? kStepNewItem : nullptr, kStepRename);
    CEditTreeCtrlEx::OnEndLabelEdit(pNMHDR, pResult);
    // The item is asked for its label, since the base may have turned the typed text down; then
    // nothing follows and nothing is marked.
    if (GetItemText(hItem) != before) {
        FollowTextEdit(hItem, before);
        SetModified();
    }
}

// Handles an edit when the typed value is long or the label was cut before. A long value is stored
// beside its cut label; a short one typed over a cut label drops the stored value. Short to short
// returns false and takes the plain path.
bool CXMLTreeCtrl::EndLongLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* pInfo = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
    const HTREEITEM hItem = pInfo->item.hItem;
    if (!pInfo->item.pszText) {
        return false;
    }
    TLongValues& longValues = m_bindings.LongValues();
    // parts holds views into this string, so it must stay alive and unchanged until the value has
    // been stored.
    const std::u16string typed(pInfo->item.pszText);
    const TLabelParts parts = SplitLabel(typed);
    const bool bLongTyped = parts.bHasValue && TLongValues::IsLong(parts.value);
    const bool bWasCut = longValues.IsCut(hItem);
    if (!bLongTyped && !bWasCut) {
        return false;
    }
    std::optional<TLongValues::TEntry> before;
    if (bWasCut) {
        // Kept whole: after a save the model may no longer hold it.
        before = longValues.Keep(hItem);
        if (typed == longValues.FullLabel(hItem, GetItemTextView(hItem))) {
            pInfo->item.pszText = nullptr;  // nothing changed: as if cancelled
            CEditTreeCtrlEx::OnEndLabelEdit(pNMHDR, pResult);
            return true;
        }
    }
    std::u16string shown = bLongTyped ? TLongValues::LabelOf(parts.name, parts.value) : typed;
    const bool bNewItem = hItem == m_hNewItemEdit;
    const CTreeEditStepScope step(m_history, kStepRename);
    pInfo->item.pszText = shown.data();
    CEditTreeCtrlEx::OnEndLabelEdit(pNMHDR, pResult);
    // Compared with the label asked for, not the former one: two long values can share one cut
    // label, so an unchanged label does not mean a refusal.
    if (GetItemTextView(hItem) != shown) {
        return true;  // refused: label and value stay as they were
    }
    if (bLongTyped) {
        longValues.SetOwnValue(hItem, std::u16string(parts.value));
    } else {
        longValues.Forget(hItem);
    }
    if (!bNewItem) {
        // The rename covers only the label, so the value gets its own action in the same step. It
        // carries the entry kept before the edit, or none when the label was not cut.
        m_history.Record(std::make_unique<CLongValueAction>(longValues, hItem, std::move(before)));
    }
    SetModified();
    return true;
}

void CXMLTreeCtrl::OnItemCopied(HTREEITEM hSource, HTREEITEM hCopy) {
    m_bindings.Copy(hSource, hCopy);
    m_pOwner->OnTreeItemCopied(hSource);
}

void CXMLTreeCtrl::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult) {
    // While the flag is up, bindings are not forgotten one by one; OnDestroy and ClearForRefill
    // clear them all together afterwards.
    if (m_bClosing) {
        *pResult = 0;
        return;
    }
    if (pNMHDR) {
        m_bindings.Forget(reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemOld.hItem);
    }
    SetModified();
    *pResult = 0;
}

// A window on a document that stays open in other windows goes without marking the document: what
// it held unsaved was asked about before it closed, and the other windows' trees are unchanged.
void CXMLTreeCtrl::OnDestroy() {
    m_bClosing = true;
    CEditTreeCtrlEx::OnDestroy();
    m_bClosing = false;
    m_bindings.Clear();
}

// The flag goes up before DeleteAllItems, whose delete notifications would otherwise mark the
// document modified. The history is emptied first, as its steps concern items about to go, and
// marked clean last, once the tree is empty.
void CXMLTreeCtrl::ClearForRefill() {
    m_bClosing = true;
    m_history.Clear();
    DeleteAllItems();
    m_bClosing = false;
    m_bindings.Clear();
    m_history.MarkClean();
}

// SetModified only ever sets the mark; taking it off again, as when undo returns to the saved
// state, goes through this call to the owner.
void CXMLTreeCtrl::OnEditHistoryChanged() { m_pOwner->SyncModifiedWithHistory(); }

void CXMLTreeCtrl::SetModified() const { m_pOwner->SetModified(TRUE); }

BOOL CXMLTreeCtrl::OnDropText(HTREEITEM hItem, std::u16string_view text) {
    return m_pOwner->PasteText(text, hItem) ? TRUE : FALSE;
}
