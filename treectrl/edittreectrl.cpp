// CEditTreeCtrl: construction, keyboard and command dispatch, the context menu, and the item
// operations (new items, renaming, deletion, sorting). Drag and drop is in edittreedrag.cpp.
#include "treectrl/edittreectrl.h"

#include "platform/core/cmdtarget.h"
#include "platform/core/keystate.h"
#include "treectrl/dragdata.h"
#include "treectrl/treecommandtext.h"

#include <cassert>
#include <string_view>
#include <vector>

namespace {

constexpr UINT kTrackFlags = TPM_LEFTALIGN | TPM_LEFTBUTTON;
// The point a keyboard request for the context menu carries.
constexpr POINT kKeyboardMenuPoint{-1, -1};

bool IsKeyDown(int nVirtKey) { return GetKeyState(nVirtKey) < 0; }

}  // namespace

CEditTreeCtrl::CEditTreeCtrl() {
    m_mapCommands[ID_RENAME] = &CEditTreeCtrl::DoRename;
    m_mapCommands[ID_DELETE] = &CEditTreeCtrl::DoDelete;
    m_mapCommands[ID_NEW_SIBLING] = &CEditTreeCtrl::DoNewSibling;
    m_mapCommands[ID_NEW_CHILD] = &CEditTreeCtrl::DoNewChild;
    m_mapCommands[ID_NEW_ROOT] = &CEditTreeCtrl::DoNewRoot;
    m_mapCommands[ID_SORT_LEVEL] = &CEditTreeCtrl::DoSortLevel;
    m_mapCommands[ID_SORT_LEVEL_AND_BELOW] = &CEditTreeCtrl::DoSortLevelAndBelow;
    // Each command's key comes from the table that the menu texts come from.
    for (const auto& [nID, handler] : m_mapCommands) {
        if (const TreeCommandText* pText = FindTreeCommandText(nID))
            m_mapKeys[static_cast<int>(pText->nVirtKey)][pText->bCtrl][pText->bShift] = handler;
    }

    m_commandMap.OnCommandRange(ID_RENAME, ID_SORT_LEVEL_AND_BELOW, [this](UINT nID) { OnTreeCommand(nID); });
    m_commandMap.OnCommandRange(ID_DROP_COPY, ID_DROP_CANCEL, [this](UINT nID) { OnDropCommand(nID); });
    m_history.SetChangeHandler([this] { OnEditHistoryChanged(); });
}

CEditTreeCtrl::~CEditTreeCtrl() {
    // A control destroyed in the middle of a drag still gives back the capture, the cursor and the
    // drag image; only this class's part of the object is left, so its own EndDragging runs.
    if (m_pDragData) CEditTreeCtrl::EndDragging();
}

void CEditTreeCtrl::OnDestroy() {
    if (m_pDragData) EndDragging();
    // The history ends with the window; what it held outside the tree is reported deleted now.
    EndEditLabelNow(TRUE);
    m_history.Clear();
    CTreeCtrl::OnDestroy();
}

BOOL CEditTreeCtrl::PreTranslateMessage(MSG* pMsg) {
    if (pMsg && pMsg->message == WM_KEYDOWN && HandleKeyDown(static_cast<UINT>(pMsg->wParam), pMsg->lParam))
        return TRUE;
    return CTreeCtrl::PreTranslateMessage(pMsg);
}

bool CEditTreeCtrl::CanEditLabel(HTREEITEM /*hItem*/) { return true; }
bool CEditTreeCtrl::CanSetLabel(TVITEM* /*pItem*/) { return true; }
bool CEditTreeCtrl::CanDeleteItem(HTREEITEM /*hItem*/) { return true; }
bool CEditTreeCtrl::CanInsertItem(HTREEITEM /*hParent*/) { return true; }
bool CEditTreeCtrl::CanSortLevel(HTREEITEM /*hItem*/) { return true; }
bool CEditTreeCtrl::CanDragItem(TVITEM* /*pItem*/) { return true; }
bool CEditTreeCtrl::CanDropItem(HTREEITEM /*hDragged*/, HTREEITEM /*hTarget*/, EDropHint /*hint*/) { return true; }
bool CEditTreeCtrl::CanDoCommand(UINT /*nID*/, HTREEITEM /*hItem*/) { return true; }

bool CEditTreeCtrl::HandleKeyDown(UINT nVirtKey, LPARAM lKeyData) {
    const bool bCtrl = IsKeyDown(VK_CONTROL);
    const bool bShift = IsKeyDown(VK_SHIFT);
    const HTREEITEM hCurrent = GetSelectedItem();
    // While a label is edited no key reaches the key map: they are text-editing keys then.
    if (!GetEditControl()) {
        if (const Handler handler = FindKeyHandler(nVirtKey, bCtrl, bShift)) return (this->*handler)(hCurrent);
    }
    switch (nVirtKey) {
        case VK_RETURN:
            return SendKeyToEdit(nVirtKey, lKeyData);
        case VK_ESCAPE:
            if (m_pDragData) {
                EndDragging();
                return true;
            }
            return SendKeyToEdit(nVirtKey, lKeyData);
        default:
            return false;
    }
}

CEditTreeCtrl::Handler CEditTreeCtrl::FindKeyHandler(UINT nVirtKey, bool bCtrl, bool bShift) const {
    const auto itKey = m_mapKeys.find(static_cast<int>(nVirtKey));
    if (itKey == m_mapKeys.end()) return nullptr;
    const auto itCtrl = itKey->second.find(bCtrl);
    if (itCtrl == itKey->second.end()) return nullptr;
    const auto itShift = itCtrl->second.find(bShift);
    return itShift == itCtrl->second.end() ? nullptr : itShift->second;
}

// Enter and Escape go straight to the label edit, where an accelerator or a dialog would otherwise
// swallow them.
bool CEditTreeCtrl::SendKeyToEdit(UINT nVirtKey, LPARAM lKeyData) {
    CEdit* pEdit = GetEditControl();
    if (!pEdit) return false;
    pEdit->SendMessage(WM_KEYDOWN, nVirtKey, lKeyData);
    return true;
}

// WM_COMMAND reaches the handlers registered in the command map (this control's and a subclass's).
BOOL CEditTreeCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, nullptr)) return TRUE;
    return CTreeCtrl::OnCommand(wParam, lParam);
}

void CEditTreeCtrl::OnTreeCommand(UINT nID) {
    const auto it = m_mapCommands.find(nID);
    assert(it != m_mapCommands.end() && "a tree command without a handler");
    if (it == m_mapCommands.end() || !it->second) return;
    (this->*(it->second))(GetSelectedItem());
}

HTREEITEM CEditTreeCtrl::ItemAtScreenPoint(POINT ptScreen, UINT* pFlags) const {
    POINT pt = ptScreen;
    ScreenToClient(&pt);
    return HitTest(pt, pFlags);
}

void CEditTreeCtrl::OnRClick(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
    *pResult = 1;  // the menu is shown here; the control sends no WM_CONTEXTMENU after this
    POINT ptScreen{};
    GetCursorPos(&ptScreen);
    UINT nFlags = 0;
    const HTREEITEM hItem = ItemAtScreenPoint(ptScreen, &nFlags);
    // The item clicked becomes current first, so that the chosen command acts on it.
    if (hItem && (nFlags & TVHT_ONITEM) && !(nFlags & TVHT_ONITEMRIGHT)) SelectItem(hItem);
    ShowContextMenu(ptScreen);
}

void CEditTreeCtrl::OnContextMenu(CWnd* /*pWnd*/, CPoint pos) { ShowContextMenu(pos); }

void CEditTreeCtrl::ShowContextMenu(POINT ptScreen) {
    UINT nFlags = 0;
    // A keyboard request carries no place in the tree: it is never "on an item", wherever the
    // control lies on the screen.
    const bool bKeyboard = ptScreen.x == kKeyboardMenuPoint.x && ptScreen.y == kKeyboardMenuPoint.y;
    const HTREEITEM hItem = bKeyboard ? nullptr : ItemAtScreenPoint(ptScreen, &nFlags);
    const bool bOnItem = hItem && (nFlags & TVHT_ONITEM);

    CMenu menuAdd;
    CMenu menuSort;
    CMenu menuMain;  // destroyed first, together with the popups appended to it
    if (!menuAdd.CreatePopupMenu() || !menuSort.CreatePopupMenu() || !menuMain.CreatePopupMenu()) {
        assert(!"cannot create the context menu");
        return;
    }
    BuildAddMenu(menuAdd, hItem, bOnItem);
    menuSort.AppendMenu(MF_STRING, ID_SORT_LEVEL, CommandMenuText(ID_SORT_LEVEL));
    menuSort.AppendMenu(MF_STRING, ID_SORT_LEVEL_AND_BELOW, CommandMenuText(ID_SORT_LEVEL_AND_BELOW));

    if (bOnItem && CanEditLabel(hItem)) AppendCommand(menuMain, ID_RENAME, hItem);
    if (bOnItem && CanDeleteItem(hItem)) AppendCommand(menuMain, ID_DELETE, hItem);
    if (menuAdd.GetMenuItemCount() > 0) {
        menuMain.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(menuAdd.GetSafeHmenu()), u"Add");
    }
    if (bOnItem) {
        if (menuMain.GetMenuItemCount() > 0) menuMain.AppendMenu(MF_SEPARATOR);
        menuMain.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(menuSort.GetSafeHmenu()), u"Sort");
    }
    ExtendContextMenu(&menuMain);
    if (menuMain.GetMenuItemCount() > 0) menuMain.TrackPopupMenu(kTrackFlags, ptScreen.x, ptScreen.y, this);
}

void CEditTreeCtrl::BuildAddMenu(CMenu& menu, HTREEITEM hItem, bool bOnItem) {
    if (bOnItem) {
        if (CanInsertItem(GetParentItem(hItem))) AppendCommand(menu, ID_NEW_SIBLING, hItem);
        if (CanInsertItem(hItem)) AppendCommand(menu, ID_NEW_CHILD, hItem);
    }
    if (CanInsertItem(nullptr)) AppendCommand(menu, ID_NEW_ROOT, bOnItem ? hItem : nullptr);
}

void CEditTreeCtrl::AppendCommand(CMenu& menu, UINT nID, HTREEITEM hItem) {
    const UINT nFlags = MF_STRING | (CanDoCommand(nID, hItem) ? 0u : MF_GRAYED);
    menu.AppendMenu(nFlags, nID, CommandMenuText(nID));
}

// The key follows the text only while the key map binds that key to the command's handler, so a
// subclass that gives a key away also takes it out of its menu.
std::u16string CEditTreeCtrl::CommandMenuText(UINT nID) const {
    const TreeCommandText* pText = FindTreeCommandText(nID);
    if (!pText) return {};
    std::u16string text = pText->pszText;
    const auto it = m_mapCommands.find(nID);
    if (it != m_mapCommands.end() && it->second &&
        FindKeyHandler(pText->nVirtKey, pText->bCtrl, pText->bShift) == it->second) {
        text += u'\t';
        text += pText->pszKeyName;
    }
    return text;
}

void CEditTreeCtrl::ExtendContextMenu(CMenu* /*pMenu*/) {}

void CEditTreeCtrl::InitNewItemInsert(TVINSERTSTRUCT& insert, HTREEITEM hParent) {
    static char16_t s_szNewLabel[] = u"Edit";  // InsertItem only reads the label
    insert = TVINSERTSTRUCT{};
    insert.hParent = hParent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = s_szNewLabel;
}

bool CEditTreeCtrl::InsertNewItem(TVINSERTSTRUCT* pInsert) {
    if (!pInsert || !CanInsertItem(pInsert->hParent)) return false;
    const CTreeEditStepScope step(m_history, kStepNewItem);
    const HTREEITEM hNew = InsertItem(pInsert);
    if (!hNew) return false;
    RecordInsertedSubtree(hNew);
    SelectNewItem(hNew);
    OnItemInserted(hNew);
    m_hNewItemEdit = hNew;
    EditLabel(hNew);
    if (!GetEditControl()) m_hNewItemEdit = nullptr;
    return true;
}

void CEditTreeCtrl::OnItemInserted(HTREEITEM /*hNew*/) {}

void CEditTreeCtrl::OnNewItemGivenUp() {}

void CEditTreeCtrl::WithdrawNewItem() {
    const char16_t* pszLast = m_history.GetUndoName();
    if (!pszLast || std::u16string_view(pszLast) != kStepNewItem) return;
    HTREEITEM hCaret = nullptr;
    if (m_history.Withdraw(&hCaret)) ShowTouchedItem(hCaret);
}

bool CEditTreeCtrl::DoNewSibling(HTREEITEM hItem) {
    TVINSERTSTRUCT insert;
    InitNewItemInsert(insert, GetParentItem(hItem));
    return InsertNewItem(&insert);
}

bool CEditTreeCtrl::DoNewChild(HTREEITEM hItem) {
    TVINSERTSTRUCT insert;
    InitNewItemInsert(insert, hItem);
    return InsertNewItem(&insert);
}

bool CEditTreeCtrl::DoNewRoot(HTREEITEM /*hItem*/) {
    TVINSERTSTRUCT insert;
    InitNewItemInsert(insert, TVI_ROOT);
    return InsertNewItem(&insert);
}

bool CEditTreeCtrl::DoRename(HTREEITEM hItem) { return hItem && EditLabel(hItem) != nullptr; }

void CEditTreeCtrl::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pInfo = reinterpret_cast<const NMTVDISPINFO*>(pNMHDR);
    *pResult = CanEditLabel(pInfo->item.hItem) ? 0 : 1;
}

void CEditTreeCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
    // The control never stores the text itself: what is stored is decided here.
    *pResult = 0;
    auto* pInfo = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
    const HTREEITEM hItem = pInfo->item.hItem;
    // The label of a new item belongs to its new-item step.
    const bool bNewItem = hItem == m_hNewItemEdit;
    m_hNewItemEdit = nullptr;
    if (!pInfo->item.pszText) {
        // Cancelled: the old label stays ("Edit" for a new item, unless a derived tree takes it
        // back).
        if (bNewItem) OnNewItemGivenUp();
        return;
    }
    const CTreeEditStepScope step(m_history, kStepRename);
    std::u16string before = GetItemText(hItem);
    if (CanSetLabel(&pInfo->item)) SetItem(&pInfo->item);
    if (bNewItem)
        m_history.RetellLastStep();
    else if (GetItemTextView(hItem) != before)
        m_history.Record(std::make_unique<CLabelAction>(hItem, std::move(before)));
}

bool CEditTreeCtrl::DoDelete(HTREEITEM hItem) {
    const CTreeEditStepScope step(m_history, kStepDelete);
    return hItem && CanDeleteItem(hItem) && RemoveSubtree(hItem);
}

bool CEditTreeCtrl::DoSortLevel(HTREEITEM hItem) {
    SortLevel(hItem);
    return true;
}

bool CEditTreeCtrl::DoSortLevelAndBelow(HTREEITEM hItem) {
    SortLevelAndBelow(hItem);
    return true;
}

void CEditTreeCtrl::SortLevel(HTREEITEM hItem) {
    if (!hItem) hItem = GetSelectedItem();
    if (!CanSortLevel(hItem)) return;
    const CTreeEditStepScope step(m_history, kStepSort);
    const HTREEITEM hParent = GetParentItem(hItem);
    std::vector<HTREEITEM> vecBefore = COrderAction::ChildrenOf(*this, hParent);
    SortChildren(hParent);
    if (COrderAction::ChildrenOf(*this, hParent) != vecBefore)
        m_history.Record(std::make_unique<COrderAction>(hParent, std::move(vecBefore)));
}

// Each sibling list is sorted (if its hook allows) before the lists below its items; a refused
// level is left as it is while the levels below it are still sorted. The levels are taken depth
// first, the lists below one item before those below its next sibling, as a recursion would take
// them; the walk keeps its own stack, so a deep tree cannot exhaust the call stack.
void CEditTreeCtrl::SortLevelAndBelow(HTREEITEM hItem) {
    const CTreeEditStepScope step(m_history, kStepSort);
    if (!hItem) hItem = GetSelectedItem();
    std::vector<HTREEITEM> vecPending{hItem};
    std::vector<HTREEITEM> vecChildLists;
    while (!vecPending.empty()) {
        const HTREEITEM hLevel = vecPending.back();
        vecPending.pop_back();
        SortLevel(hLevel);
        vecChildLists.clear();
        for (HTREEITEM h = GetChildItem(GetParentItem(hLevel)); h; h = GetNextSiblingItem(h)) {
            if (ItemHasChildren(h)) vecChildLists.push_back(GetChildItem(h));
        }
        // Pushed last to first, so that the first sibling's children come off the stack next.
        vecPending.insert(vecPending.end(), vecChildLists.rbegin(), vecChildLists.rend());
    }
}

bool CEditTreeCtrl::IsInSubtree(HTREEITEM hRoot, HTREEITEM hItem) const {
    for (HTREEITEM h = hItem; h; h = GetParentItem(h)) {
        if (h == hRoot) return true;
    }
    return false;
}
