// CTreeCtrl: in-place label editing with a CEdit child window.
#include "platform/treeview/treectrl.h"

#include <algorithm>

namespace {

constexpr UINT kEditControlId = 1;

}  // namespace

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem) {
    Slot s = ItemSlot(hItem);
    if (s == kNil || !IsAttached(s)) return nullptr;
    if (m_pEdit) EndEditLabelNow(FALSE);
    m_nPendingEdit = kNil;
    std::u16string text(m_store.Text(s));
    NMTVDISPINFO info;
    FillItem(info.item, s);
    info.item.mask |= TVIF_TEXT;
    info.item.pszText = text.data();
    info.item.cchTextMax = static_cast<int>(text.size() + 1);
    if (Notify(info.hdr, TVN_BEGINLABELEDIT) != 0) return nullptr;
    // A handler may have removed the item or started another edit meanwhile.
    if (ItemSlot(hItem) != s || m_pEdit || !EnsureVisible(hItem) || ItemSlot(hItem) != s) return nullptr;
    int nTop = 0;
    if (!RowTop(s, &nTop)) return nullptr;
    const RowGeometry g = LayoutRow(s, nTop);
    const CRect rcEdit(g.rcLabel.left, g.rcLabel.top, std::max(g.rcLabel.right, ClientWidth()), g.rcLabel.bottom);
    FreeRetiredEdits();
    auto pEdit = std::make_unique<CEdit>();
    if (!pEdit->Create(0, rcEdit, this, kEditControlId)) return nullptr;
    // The edit starts with the text the handler left in the record: the label unless it said
    // otherwise (a label that shows only part of what it stands for).
    pEdit->SetWindowText(info.item.pszText ? std::u16string_view(info.item.pszText) : m_store.Text(s));
    pEdit->SetSel(0, -1);
    pEdit->SetListener(this);
    m_pEdit = std::move(pEdit);
    m_nEditItem = s;
    m_pEdit->SetFocus();
    return m_pEdit.get();
}

BOOL CTreeCtrl::EndEditLabelNow(BOOL bCancel) {
    if (!m_pEdit || m_bEndingEdit) return FALSE;
    m_bEndingEdit = true;
    std::unique_ptr<CEdit> pEdit = std::move(m_pEdit);  // GetEditControl() answers null from here on
    pEdit->SetListener(nullptr);
    const Slot s = m_nEditItem;
    m_nEditItem = kNil;
    const HTREEITEM hItem = m_store.ToHandle(s);
    std::u16string text = pEdit->GetWindowText();
    NMTVDISPINFO info;
    FillItem(info.item, s);
    info.item.mask |= TVIF_TEXT;
    info.item.pszText = bCancel ? nullptr : text.data();
    info.item.cchTextMax = bCancel ? 0 : static_cast<int>(text.size() + 1);
    const LRESULT result = Notify(info.hdr, TVN_ENDLABELEDIT);
    if (result != 0 && !bCancel && info.item.pszText && ItemSlot(hItem) == s) SetItemText(hItem, info.item.pszText);
    if (GetFocus() == pEdit.get()) SetFocus();
    pEdit->DestroyWindow();
    m_vecRetiredEdits.push_back(std::move(pEdit));
    FreeRetiredEdits();
    m_bEndingEdit = false;
    return TRUE;
}

void CTreeCtrl::OnEditEnded(CEdit* pEdit, bool bCancel) {
    if (pEdit == m_pEdit.get()) EndEditLabelNow(bCancel ? TRUE : FALSE);
}

void CTreeCtrl::StartPendingEdit() {
    const HTREEITEM hItem = m_store.ToHandle(m_nPendingEdit);
    m_nPendingEdit = kNil;
    // Only a control that kept the focus since the click starts the edit.
    if (hItem && ItemSlot(hItem) == m_nCaret && GetFocus() == this) EditLabel(hItem);
}

void CTreeCtrl::FreeRetiredEdits() {
    // An edit still handling a message (Enter ended the edit from inside its own handler) stays.
    std::erase_if(m_vecRetiredEdits, [](const std::unique_ptr<CEdit>& p) { return p->GetCurrentMessage() == nullptr; });
}
