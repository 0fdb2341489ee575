// CTVelquinView: guidance from the document's grammar. The grammar is read off the interface
// thread (view/grammarjob.h) once per document, after its first window has filled, and again
// when the user chooses another schema or DTD; the document's windows share it. What it allows
// at a place of the tree comes from view/grammarguide.h: the context menu's "Add" and
// Edit > Insert... list the child elements and attributes allowed under the current element,
// and the one chosen is inserted, named, with the attributes the grammar requires, as one step.
#include "platform/core/longwork.h"
#include "platform/core/menu.h"
#include "view/completionlist.h"
#include "view/grammarguide.h"
#include "view/grammarjob.h"
#include "view/velquinview.h"
#include "view/viewcommands.h"
#include "view/xmldocument.h"
#include "view/xmlitemrole.h"

namespace {

constexpr char16_t kStepInsert[] = u"Insert";
constexpr char16_t kAddMenuText[] = u"Add";

// The text of an entry in the menus: an element as "<name>", an attribute as "@name", a
// required one marked.
std::u16string MenuTextOf(const TGuideEntry& entry) {
    if (entry.kind == TGuideEntry::EKind::Element) return u"<" + entry.text + u">";
    return u"@" + entry.text + (entry.bRequired ? u" (required)" : u"");
}

// The label of an attribute the grammar requires when it is put in: its default or fixed value,
// else empty.
std::u16string RequiredAttributeLabel(const TGuideEntry& entry) {
    return entry.text + g_szSeparator + (entry.pAttribute ? entry.pAttribute->value : std::u16string());
}

// The popup "Add" of a context menu, or null.
CMenu* FindAddPopup(CMenu& menu) {
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        std::u16string text;
        menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        if (text == kAddMenuText && menu.GetMenuItemID(i) == kNoMenuItem) return menu.GetSubMenu(i);
    }
    return nullptr;
}

}  // namespace

void CTVelquinView::MapGrammarCommands() {
    m_commandMap.OnCommand(ID_EDIT_INSERT_FROM_GRAMMAR, [this] { OnEditInsertFromGrammar(); });
    m_commandMap.OnUpdate(ID_EDIT_INSERT_FROM_GRAMMAR, [this](CCmdUI* pCmdUI) {
        // Asked at every idle moment: whether the grammar knows the place, not the whole list.
        const TGrammarModel* pGrammar = GetGrammar();
        const bool bPlace = pGrammar && !pGrammar->IsEmpty() &&
                            (!m_wndTree.GetRootItem() ||
                             TGrammarGuide(*pGrammar, m_wndTree).ElementItemOf(m_wndTree.GetSelectedItem()));
        pCmdUI->Enable(!IsBusy() && bPlace);
    });
}

const TGrammarModel* CTVelquinView::GetGrammar() const {
    const CXMLDocument* pDoc = GetDocument();
    return pDoc && pDoc->GetGrammar() ? pDoc->GetGrammar().get() : nullptr;
}

void CTVelquinView::ReadGrammar(bool bAgain) {
    CXMLDocument* pDoc = GetDocument();
    if (!pDoc || (!bAgain && (pDoc->GetGrammar() || m_pGrammarRead))) {
        return;
    }
    if (m_pGrammarRead) {
        m_pGrammarRead->pView = nullptr;
    }
    auto pJob = std::make_shared<TGrammarJob>();
    pJob->pView = this;
    pJob->input.documentPath = pDoc->GetPathName();
    pJob->choice = GetGrammarChoice();
    pJob->pWorker = std::make_shared<TGrammarReader>();
    m_pGrammarRead = pJob;
    RunGrammarWork(pJob, &CTVelquinView::OnGrammarRead);
}

void CTVelquinView::OnGrammarRead(TGrammarJob& job) {
    job.pView = nullptr;
    m_pGrammarRead.reset();
    if (CXMLDocument* pDoc = GetDocument()) {
        pDoc->SetGrammar(job.pResult);
    }
}

void CTVelquinView::AbandonGrammarRead() {
    if (m_pGrammarRead) {
        m_pGrammarRead->pView = nullptr;
        m_pGrammarRead.reset();
    }
}

std::vector<TGuideEntry> CTVelquinView::GrammarInsertEntries(HTREEITEM hItem) const {
    const TGrammarModel* pGrammar = GetGrammar();
    if (!pGrammar) {
        return {};
    }
    return TGrammarGuide(*pGrammar, m_wndTree).InsertEntries(hItem);
}

void CTVelquinView::AddGrammarEntries(CMenu& menu) {
    m_vecMenuEntries = GrammarInsertEntries(m_wndTree.GetSelectedItem());
    if (m_vecMenuEntries.empty()) {
        return;
    }
    CMenu* pAdd = FindAddPopup(menu);
    CMenu added;
    if (!pAdd) {
        if (!added.CreatePopupMenu()) return;
        pAdd = &added;
    } else {
        pAdd->AppendMenu(MF_SEPARATOR);
    }
    AppendGrammarEntries(*pAdd, kFirstGrammarMenuEntry);
    if (pAdd == &added) {
        // Placed before "Sort" and what follows, like the tree's own "Add".
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(added.GetSafeHmenu()), kAddMenuText);
        added.m_hMenu = nullptr;  // belongs to the context menu now
    }
}

void CTVelquinView::AppendGrammarEntries(CMenu& menu, UINT nFirstID) const {
    const std::size_t count = std::min<std::size_t>(m_vecMenuEntries.size(), kGrammarMenuEntries);
    for (std::size_t i = 0; i < count; ++i) {
        menu.AppendMenu(MF_STRING, nFirstID + static_cast<UINT>(i), MenuTextOf(m_vecMenuEntries[i]));
    }
}

void CTVelquinView::OnGrammarMenuEntry(std::size_t index) {
    if (index < m_vecMenuEntries.size()) {
        const TGuideEntry entry = m_vecMenuEntries[index];
        InsertGuideEntry(entry, m_wndTree.GetSelectedItem());
    }
}

void CTVelquinView::OnEditInsertFromGrammar() {
    const HTREEITEM hItem = m_wndTree.GetSelectedItem();
    m_vecMenuEntries = GrammarInsertEntries(hItem);
    if (m_vecMenuEntries.empty()) {
        ShowStatus(u"The grammar allows nothing more here");
        return;
    }
    CMenu menu;
    if (!menu.CreatePopupMenu()) {
        return;
    }
    AppendGrammarEntries(menu, kFirstGrammarMenuEntry);
    // The list opens under the current item, or at the tree's corner without one.
    RECT rect{};
    if (!hItem || !m_wndTree.GetItemRect(hItem, &rect, TRUE)) {
        rect = RECT{};
    }
    POINT pt{rect.left, rect.bottom};
    m_wndTree.ClientToScreen(&pt);
    const UINT nID = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, pt.x, pt.y, this);
    if (nID >= kFirstGrammarMenuEntry) {
        OnGrammarMenuEntry(nID - kFirstGrammarMenuEntry);
    }
}

HTREEITEM CTVelquinView::InsertGuideEntry(const TGuideEntry& entry, HTREEITEM hItem) {
    const TGrammarModel* pGrammar = GetGrammar();
    if (!pGrammar || IsBusy() || m_wndTree.GetEditControl()) {
        return nullptr;
    }
    const TGrammarGuide guide(*pGrammar, m_wndTree);
    const HTREEITEM hElement = m_wndTree.GetRootItem() ? guide.ElementItemOf(hItem) : nullptr;
    HTREEITEM hParent = TVI_ROOT;
    if (hElement) {
        const EItemRole wanted =
            entry.kind == TGuideEntry::EKind::Element ? EItemRole::ChildGroup : EItemRole::AttributeGroup;
        hParent = nullptr;
        for (HTREEITEM h = m_wndTree.GetChildItem(hElement); h && !hParent; h = m_wndTree.GetNextSiblingItem(h)) {
            if (ClassifyItem(m_wndTree, h) == wanted) hParent = h;
        }
    }
    if (!hParent || (hParent == TVI_ROOT && m_wndTree.GetRootItem())) {
        return nullptr;
    }
    const CTreeEditStepScope step(m_wndTree.GetEditHistory(), kStepInsert);
    HTREEITEM hNew = nullptr;
    if (entry.kind == TGuideEntry::EKind::Attribute) {
        hNew = m_wndTree.InsertItem(RequiredAttributeLabel(entry).c_str(), hParent, TVI_LAST);
    } else {
        hNew = InsertGuidedElement(entry, hParent);
    }
    if (!hNew) {
        return nullptr;
    }
    m_wndTree.RecordInsertedSubtree(hNew);
    SetModified(TRUE);
    m_wndTree.SelectNewItem(hNew);
    m_wndTree.EnsureVisible(hNew);
    return hNew;
}

HTREEITEM CTVelquinView::InsertGuidedElement(const TGuideEntry& entry, HTREEITEM hParent) {
    const HTREEITEM hNew = m_wndTree.InsertItem(entry.text.c_str(), hParent, TVI_LAST);
    if (!hNew) {
        return nullptr;
    }
    InsertElementGroups(m_wndTree, hNew);
    const HTREEITEM hAttributes = AttributeGroupOf(m_wndTree, hNew);
    if (!entry.undeclaredNamespace.empty()) {
        m_wndTree.InsertItem((u"xmlns" + std::u16string(g_szSeparator) + entry.undeclaredNamespace).c_str(),
                             hAttributes, TVI_LAST);
    }
    // The attributes are asked of the new item itself: its place and namespaces decide them.
    for (const TGuideEntry& attribute : TGrammarGuide(*GetGrammar(), m_wndTree).AttributesOf(hNew)) {
        if (attribute.bRequired) {
            m_wndTree.InsertItem(RequiredAttributeLabel(attribute).c_str(), hAttributes, TVI_LAST);
        }
    }
    return hNew;
}

std::vector<TGuideEntry> CTVelquinView::CompletionsFor(HTREEITEM hItem, std::u16string_view label) const {
    const TGrammarModel* pGrammar = GetGrammar();
    if (!pGrammar) {
        return {};
    }
    const TGrammarGuide guide(*pGrammar, m_wndTree);
    const TLabelFragment fragment = FragmentOf(label);
    switch (ClassifyItem(m_wndTree, hItem)) {
        case EItemRole::Element:
            if (fragment.bValue) return guide.TextValues(hItem, fragment.name);
            return guide.ElementsAt(m_wndTree.GetParentItem(hItem), hItem);
        case EItemRole::Attribute: {
            const HTREEITEM hElement = guide.ElementItemOf(hItem);
            if (fragment.bValue) return guide.AttributeValues(hElement, fragment.name);
            return guide.AttributesOf(hElement, hItem);
        }
        default:
            return {};
    }
}
