// The fill of a tree from the document model: a pre-order walk over the elements that gives each
// one its items (TTreeFill), in document order. The walk stops after a given number of elements
// and goes on from there at the next step, so that a large document fills in slices between other
// work; an element of very many attributes is filled over several steps too. A fill at once (a
// paste) is the walk run to its end. The walk keeps its own stack, one handle per level of
// nesting, so the depth of the document does not reach the call stack.
#pragma once

#include "view/treefill.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

class TTreeFillWalk {
public:
    // Each element item is bound to its element in bindings.
    TTreeFillWalk(TXMLParser& parser, CTreeCtrl& tree, TElementBindings& bindings);
    ~TTreeFillWalk();
    TTreeFillWalk(const TTreeFillWalk&) = delete;
    TTreeFillWalk& operator=(const TTreeFillWalk&) = delete;

    // Every kind of node gets an item (TTreeFill::SetAllNodes), the comments and processing
    // instructions around the document element at the top level.
    void SetAllNodes(bool bAllNodes) { m_fill.SetAllNodes(bAllNodes); }
    // Begins at the document element, whose items go to the top level; false when the document
    // has none (there is nothing to fill).
    bool Start();
    // Begins at element (not owned; it must outlive the walk), whose items go among hParent's
    // children (null: the top level) after hInsertAfter.
    void StartAt(TXMLNode& element, HTREEITEM hParent, HTREEITEM hInsertAfter = TVI_LAST);
    // The whole walk at once: adds the items of element and of everything below it as StartAt
    // places them; answers the element's item.
    HTREEITEM AddElement(TXMLNode& element, HTREEITEM hParent, HTREEITEM hInsertAfter = TVI_LAST);
    // Adds the items of up to nElements more elements, where kAttributesPerElement attributes
    // count as one more element; false once every element is in the tree.
    bool Step(std::size_t nElements);
    static constexpr unsigned kAttributesPerElement = 64;
    // Steps until the walk ends or the time is up; false once every element is in the tree.
    bool StepFor(std::chrono::steady_clock::duration budget);
    bool IsDone() const { return m_pCurrent == nullptr; }
    // The element items added so far.
    std::size_t ElementsFilled() const { return m_nFilled; }

private:
    // After the element at the current place: its first child, else the next sibling of it or of
    // the nearest level above; null at the end.
    void Advance(HTREEITEM hChildGroup);

    TXMLParser& m_parser;
    CTreeCtrl& m_tree;
    TTreeFill m_fill;
    // The element at the current place while its attribute items go in: its child group item and
    // the index of the next attribute.
    HTREEITEM m_hChildGroup = nullptr;
    unsigned m_nNextAttribute = 0;
    bool m_bAttributesPending = false;
    std::unique_ptr<TXMLNode> m_pRoot;
    std::vector<std::unique_ptr<TXMLNode>> m_vecHandles;
    std::vector<HTREEITEM> m_vecGroups;
    TXMLNode* m_pCurrent = nullptr;
    HTREEITEM m_hGroup = nullptr;
    // Where the first element's item goes among its siblings, and that item once it is in.
    HTREEITEM m_hInsertFirstAfter = TVI_LAST;
    HTREEITEM m_hFirstElement = nullptr;
    // The walk fills the whole document: the top-level node items around it go in too.
    bool m_bTopLevel = false;
    std::size_t m_nDepth = 0;
    std::size_t m_nFilled = 0;
};
