/*
 * Walks the elements in document order and adds their items, keeping its place in members so that
 * each Step goes on where the last one stopped. Start or StartAt sets the place, Step adds items,
 * and Advance moves on once an element's attributes are all in. The handles of the levels are
 * reused, and m_nDepth tells how many of them are in use.
 */
#include "view/treefillwalk.h"

#include "model/xmlparser.h"
#include "platform/treeview/treectrl.h"

#include <cstdint>

namespace {

// Elements added between two looks at the clock.
constexpr std::size_t kElementsPerCheck = 64;

}  // namespace

TTreeFillWalk::TTreeFillWalk(TXMLParser& parser, CTreeCtrl& tree, TElementBindings& bindings)
    : m_parser(parser), m_tree(tree), m_fill(parser, tree, bindings) {}

TTreeFillWalk::~TTreeFillWalk() = default;

bool TTreeFillWalk::Start() {
    m_pRoot = std::make_unique<TXMLNode>();
    if (m_parser.GetRoot(m_pRoot.get()) != XML_OK) {
        m_pCurrent = nullptr;
        return false;
    }
    StartAt(*m_pRoot, nullptr);
    // StartAt clears this flag, so it is set afterwards. The node items before the document
    // element go in now, ahead of the first Step, because they are appended.
    m_bTopLevel = true;
    if (m_fill.AllNodes()) {
        m_fill.InsertNodeItems(ShownNodesBefore(m_pRoot->GetDOMNode()), nullptr);
    }
    return true;
}

// m_nFilled is not reset, so the count runs on over several walks of the same object.
void TTreeFillWalk::StartAt(TXMLNode& element, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    m_pCurrent = &element;
    m_hGroup = hParent;
    m_hInsertFirstAfter = hInsertAfter;
    m_hFirstElement = nullptr;
    m_bAttributesPending = false;
    m_bTopLevel = false;
    m_nDepth = 0;
}

HTREEITEM TTreeFillWalk::AddElement(TXMLNode& element, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    StartAt(element, hParent, hInsertAfter);
    while (Step(SIZE_MAX)) {}
    return m_hFirstElement;
}

// An element with 150 attributes takes three rounds, of 64, 64 and 22 attributes.
bool TTreeFillWalk::Step(std::size_t nElements) {
    for (std::size_t i = 0; i < nElements && m_pCurrent; ++i) {
        if (!m_bAttributesPending) {
            // Nothing is added before the first element: Start has done that already, and for
            // StartAt those nodes lie outside the part to fill.
            if (m_fill.AllNodes() && m_hFirstElement) {
                m_fill.InsertNodeItems(ShownNodesBefore(m_pCurrent->GetDOMNode()), m_hGroup);
            }
            const HTREEITEM hInsertAfter = m_hFirstElement ? TVI_LAST : m_hInsertFirstAfter;
            m_hChildGroup = m_fill.InsertElementItemsWithoutAttributes(*m_pCurrent, m_hGroup, hInsertAfter);
            if (!m_hFirstElement) {
                m_hFirstElement = m_tree.GetParentItem(m_hChildGroup);
            }
            m_nNextAttribute = 0;
            m_bAttributesPending = true;
            ++m_nFilled;
        }
        m_nNextAttribute = m_fill.InsertAttributeItems(*m_pCurrent, m_tree.GetPrevSiblingItem(m_hChildGroup),
                                                       m_nNextAttribute, kAttributesPerElement);
        // m_bAttributesPending stays set, so the next round, perhaps in a later call, goes on with
        // this element and does not insert it again.
        if (m_nNextAttribute < m_parser.GetAttributeCount(m_pCurrent)) {
            continue;
        }
        m_bAttributesPending = false;
        Advance(m_hChildGroup);
    }
    return !IsDone();
}

bool TTreeFillWalk::StepFor(std::chrono::steady_clock::duration budget) {
    const auto end = std::chrono::steady_clock::now() + budget;
    // The clock is read after each batch, so even a budget of zero adds one batch.
    while (Step(kElementsPerCheck)) {
        if (std::chrono::steady_clock::now() >= end) return true;
    }
    return false;
}

void TTreeFillWalk::Advance(HTREEITEM hChildGroup) {
    // Handles are held by pointer so that a growing vector does not move the one m_pCurrent points
    // to.
    if (m_vecHandles.size() == m_nDepth) {
        m_vecHandles.push_back(std::make_unique<TXMLNode>());
        m_vecGroups.push_back(nullptr);
    }
    if (m_parser.GetFirstChild(m_pCurrent, m_vecHandles[m_nDepth].get())) {
        m_vecGroups[m_nDepth] = hChildGroup;
        m_pCurrent = m_vecHandles[m_nDepth].get();
        m_hGroup = hChildGroup;
        ++m_nDepth;
        return;
    }
    if (m_fill.AllNodes()) {
        m_fill.InsertNodeItems(ShownNodesAfterLastElement(m_pCurrent->GetDOMNode()), hChildGroup);
    }
    // NextSibling moves a level's handle in place; when it fails, that level is finished and the
    // walk climbs. The starting element has no handle here, so its own siblings are never visited.
    while (m_nDepth > 0 && !m_fill.NextSibling(*m_vecHandles[m_nDepth - 1], m_vecGroups[m_nDepth - 1])) {
        --m_nDepth;
    }
    if (m_nDepth == 0) {
        if (m_fill.AllNodes() && m_bTopLevel) {
            m_fill.InsertNodeItems(ShownNodesAfter(m_pRoot->GetDOMNode()), nullptr);
        }
        m_pCurrent = nullptr;
        return;
    }
    m_pCurrent = m_vecHandles[m_nDepth - 1].get();
    m_hGroup = m_vecGroups[m_nDepth - 1];
}
