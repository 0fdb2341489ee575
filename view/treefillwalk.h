// The fill of a tree from the document model in steps: the same items as TTreeFill's one-pass
// fill, in the same order, but the walk stops after a given number of elements and goes on from
// there at the next step, so that a large document fills in slices between other work; an element
// of very many attributes is filled over several steps too. The walk keeps one handle per level
// of nesting, as TTreeFill does.
#pragma once

#include "view/treefill.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

class TTreeFillWalk {
public:
    // Each element item is bound to its element in bindings, as TTreeFill does.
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
    std::size_t m_nDepth = 0;
    std::size_t m_nFilled = 0;
};
