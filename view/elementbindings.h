// Which DOM element each element item of one tree stands for: the element it was filled from, or
// the one the last save wrote it to. Items carry no data of their own (their data value stays 0);
// the bindings are kept beside them, by handle, and leave with the item. The model uses them to
// keep everything of an element that the tree does not show. The values that labels show cut
// (view/longvalues.h) are kept here too, and are copied and forgotten with the items.
#pragma once

#include "model/xmlnode.h"
#include "platform/treeview/treetypes.h"
#include "view/itemnodemap.h"
#include "view/longvalues.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TElementBindings {
public:
    // The element hItem stands for, or null.
    xercesc_3_2::DOMNode* Find(HTREEITEM hItem) const;
    // Binds hItem to pNode; a null pNode removes its binding.
    void Bind(HTREEITEM hItem, xercesc_3_2::DOMNode* pNode);
    // hCopy, a copy of hSource, stands for the same element until the next save gives it one of
    // its own. The item that stood for the element before its first copy is its original.
    void Copy(HTREEITEM hSource, HTREEITEM hCopy);
    // True when hItem stood for pNode before pNode was first copied since the last save.
    bool IsOriginal(HTREEITEM hItem, xercesc_3_2::DOMNode* pNode) const;
    void Forget(HTREEITEM hItem) {
        m_mapNodes.Erase(hItem);
        m_longValues.Forget(hItem);
    }
    TLongValues& LongValues() { return m_longValues; }
    const TLongValues& LongValues() const { return m_longValues; }
    // pNode may stand for more than one item until the next save (an element pasted back after a
    // cut, whose cut items an undo brings back, or pasted twice). The cut item that stood for it
    // is its original.
    void MarkShared(xercesc_3_2::DOMNode* pNode);
    // Makes room for nItems bindings at once, so that a fill of that many never has to rehash them
    // all on the way (one rehash of millions of bindings holds the interface for a noticeable while).
    void Reserve(std::size_t nItems) { m_mapNodes.Reserve(nItems); }
    void Clear();

    // True after a copy, until the next save: two items may then stand for one element.
    bool MayShare() const { return !m_setShared.empty(); }
    // True for an element that a copied item was bound to since the last save.
    bool IsShared(xercesc_3_2::DOMNode* pNode) const { return m_setShared.count(pNode) != 0; }
    const std::unordered_set<xercesc_3_2::DOMNode*>& GetSharedElements() const { return m_setShared; }
    // Every item stands for an element of its own (after a save).
    void MarkUnshared() {
        m_setShared.clear();
        m_mapOriginals.clear();
    }
    std::size_t GetCount() const { return m_mapNodes.GetCount(); }
    // The items by the element they stand for (one of them where two share one): O(bindings).
    std::unordered_map<xercesc_3_2::DOMNode*, HTREEITEM> ItemsByElement() const;

    // The elements the last Cut took out of the tree, with the text it put on the clipboard for
    // them: a paste of that text puts these elements back, as a move does, while they still
    // write that text. A write-back of the model takes them out of its document with the
    // comments and white space before them, and keeps them (NoteCutWrittenOut()). cutItems: the
    // element items of the cut subtrees by the element each stands for.
    void NoteCut(std::u16string text, std::vector<xercesc_3_2::DOMNode*> elements,
                 std::unordered_map<xercesc_3_2::DOMNode*, HTREEITEM> cutItems) {
        m_strCutText = std::move(text);
        m_vecCutElements = std::move(elements);
        m_mapCutItems = std::move(cutItems);
        m_bCutWrittenOut = false;
    }
    void ForgetCut() { NoteCut({}, {}, {}); }
    void NoteCutWrittenOut() { m_bCutWrittenOut = true; }
    // True while the cut elements still stand in the model's document as before the cut.
    bool CutAwaitsWriteBack() const { return !m_vecCutElements.empty() && !m_bCutWrittenOut; }
    const std::u16string& GetCutText() const { return m_strCutText; }
    const std::vector<xercesc_3_2::DOMNode*>& GetCutElements() const { return m_vecCutElements; }

private:
    TItemNodeMap m_mapNodes;
    std::unordered_set<xercesc_3_2::DOMNode*> m_setShared;
    std::unordered_map<xercesc_3_2::DOMNode*, HTREEITEM> m_mapOriginals;  // of shared elements
    std::u16string m_strCutText;
    std::vector<xercesc_3_2::DOMNode*> m_vecCutElements;
    std::unordered_map<xercesc_3_2::DOMNode*, HTREEITEM> m_mapCutItems;
    bool m_bCutWrittenOut = false;
    TLongValues m_longValues;
};
