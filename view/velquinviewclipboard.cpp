// CTVelquinView: Cut, Copy and Paste of subtrees as XML text through the platform's clipboard.

// Copy first brings the model in line with the tree (the write-back of a save, without the save)
// so that every element item stands for an element, then takes the elements' text as a save
// writes it. Paste reads the clipboard's text with the model's limits and fills items for what it
// read; Cut and Paste are one step each of the tree's edit history.
#include "model/xmlfragment.h"
#include "model/xmlparser.h"
#include "platform/core/clipboard.h"
#include "platform/core/cmdids.h"
#include "platform/core/messagebox.h"
#include "view/clipboardcopy.h"
#include "view/clipboardpaste.h"
#include "view/subtreewalk.h"
#include "view/velquinview.h"
#include "view/xmldocument.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr char16_t kStepCut[] = u"Cut";
constexpr char16_t kStepPaste[] = u"Paste";

void RefusePaste(const TXMLErrorDetail& refusal) {
    AfxMessageBox(u"Cannot paste here: " + refusal.Message(), MB_OK | MB_ICONWARNING);
}

// The items of the subtrees of tops that stand for an element, by that element.
std::unordered_map<xercesc_3_2::DOMNode*, HTREEITEM> BoundItemsBelow(const CTreeCtrl& tree,
                                                                     const TElementBindings& bindings,
                                                                     const std::vector<HTREEITEM>& tops) {
    std::unordered_map<xercesc_3_2::DOMNode*, HTREEITEM> items;
    for (const HTREEITEM hTop : tops) {
        for (HTREEITEM hItem = hTop; hItem; hItem = NextInSubtree(tree, hItem, hTop)) {
            if (xercesc_3_2::DOMNode* pNode = bindings.Find(hItem)) {
                items.emplace(pNode, hItem);
            }
        }
    }
    return items;
}

}  // namespace

void CTVelquinView::MapClipboardCommands() {
    m_commandMap.OnCommand(ID_EDIT_COPY, [this] { CopySelection(); });
    m_commandMap.OnCommand(ID_EDIT_CUT, [this] { CutSelection(); });
    m_commandMap.OnCommand(ID_EDIT_PASTE, [this] { OnEditPaste(); });
    m_commandMap.OnUpdate(ID_EDIT_COPY, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(CanUseClipboard() && TClipboardCopy(m_wndTree).CanCopy());
    });
    m_commandMap.OnUpdate(ID_EDIT_CUT, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(CanUseClipboard() && TClipboardCopy(m_wndTree).CanCut());
    });
    m_commandMap.OnUpdate(ID_EDIT_PASTE, [this](CCmdUI* pCmdUI) {
        const TXMLParser* pParser = GetParser();
        pCmdUI->Enable(CanUseClipboard() && pParser && AfxGetClipboard().HasText());
    });
}

bool CTVelquinView::CanUseClipboard() const {
    // A label edit has the keyboard and its own clipboard keys; a drag holds the tree.
    return !m_wndTree.GetEditControl() && !m_wndTree.GetDragData();
}

bool CTVelquinView::CopySelection() { return PutSelectionOnClipboard(TClipboardCopy(m_wndTree)).has_value(); }

std::optional<std::u16string> CTVelquinView::PutSelectionOnClipboard(const TClipboardCopy& copy) {
    TXMLParser* pParser = GetParser();
    if (!CanUseClipboard() || !copy.CanCopy()) {
        return std::nullopt;
    }
    if (const std::optional<std::u16string> refused = copy.FirstRefusedName(pParser && pParser->IsXML11())) {
        AfxMessageBox(u"Cannot copy: \"" + *refused + u"\" is not a name XML can take", MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    // Elements are written as the model holds them once it is in line with the copied items;
    // names refused elsewhere in the tree do not stop that.
    if (copy.CopiesElements() && !BringModelInLineFor(copy.GetItems())) {
        return std::nullopt;
    }
    std::optional<std::u16string> text = copy.GetText(GetParser(), m_bindings);
    if (!text) {
        AfxMessageBox(u"Cannot copy: the document model could not write the selected elements", MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    if (!AfxGetClipboard().SetXmlText(std::u16string(*text))) {
        AfxMessageBox(u"Cannot copy: the clipboard did not take the text", MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    return text;
}

bool CTVelquinView::CutSelection() {
    const TClipboardCopy copy(m_wndTree);
    if (!copy.CanCut()) {
        return false;
    }
    std::optional<std::u16string> text = PutSelectionOnClipboard(copy);
    if (!text) {
        return false;
    }
    // The model is in line with the tree: the cut items stand for these elements as they are.
    std::vector<xercesc_3_2::DOMNode*> elements;
    for (const HTREEITEM hItem : copy.CopiesElements() ? copy.GetItems() : std::vector<HTREEITEM>()) {
        elements.push_back(m_bindings.Find(hItem));
    }
    const bool allBound = std::find(elements.begin(), elements.end(), nullptr) == elements.end();
    m_bindings.NoteCut(allBound ? std::move(*text) : std::u16string(),
                       allBound ? std::move(elements) : std::vector<xercesc_3_2::DOMNode*>(),
                       allBound ? BoundItemsBelow(m_wndTree, m_bindings, copy.GetItems())
                                : std::unordered_map<xercesc_3_2::DOMNode*, HTREEITEM>());
    const CTreeEditStepScope step(m_wndTree.GetEditHistory(), kStepCut);
    for (const HTREEITEM hItem : copy.GetItems()) {
        const HTREEITEM hParent = m_wndTree.GetParentItem(hItem);
        m_wndTree.RemoveSubtree(hItem);
        m_wndTree.FollowTextItems(hParent);
    }
    return true;
}

void CTVelquinView::OnEditPaste() {
    if (!CanUseClipboard()) {
        return;
    }
    if (const std::optional<std::u16string> text = AfxGetClipboard().GetText()) {
        PasteText(*text, m_wndTree.GetSelectedItem());
    }
}

bool CTVelquinView::PasteText(std::u16string_view text, HTREEITEM hTarget) {
    TXMLParser* pParser = GetParser();
    if (!pParser || !pParser->IsLoaded()) {
        return false;
    }
    // The parse puts what it read into the model's document, which a search may be reading.
    StopXPathSearchesOfDocument();
    TXMLFragment fragment;
    fragment.bAllNodes = m_bAllNodes;
    if (pParser->ParseFragment(text, fragment) != XML_OK) {
        RefusePaste({fragment.reason, fragment.line, fragment.column});
        return false;
    }
    TClipboardPaste paste(m_wndTree, m_bindings);
    paste.SetAllNodes(m_bAllNodes);
    const TClipboardPaste::TPlace place = paste.PlaceFor(fragment, hTarget);
    if (!place.refusal.empty()) {
        RefusePaste({place.refusal});
        return false;
    }
    const CTreeEditStepScope step(m_wndTree.GetEditHistory(), kStepPaste);
    if (const HTREEITEM hFirst = paste.Insert(*pParser, fragment, place, text)) {
        m_wndTree.FollowTextItems(place.hParent);
        m_wndTree.SelectNewItem(hFirst);
        m_wndTree.EnsureVisible(hFirst);
    }
    return true;
}
