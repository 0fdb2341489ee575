// TTreePrintout: the tree of a view as printed pages. It takes the rows the tree shows when the
// print starts (every item whose ancestors are all expanded, in display order; or every item, when
// the whole document is printed expanded) and lays them out
// on pages of a given printable area: each page has a header with the document's name and "Page n
// of m" over a rule, then as many rows as fit, each indented by its depth with the tree's
// connecting lines, a box with + or - for an item with children, and its label, cut short with
// "..." where it would run past the right edge.
//
// Costs: the layout keeps one handle per shown row (8 bytes each) and measures nothing but one
// line's height; a page measures and draws only its own rows, each walking up its ancestors once
// for its lines. The tree must not change between the layout and the last page drawn.
#pragma once

#include "platform/core/wintypes.h"
#include "platform/treeview/treetypes.h"

#include <string>
#include <vector>

class CDC;
class CTreeCtrl;

class TTreePrintout {
public:
    // Pixels between the printable area's edges and what is printed.
    static constexpr int kMargin = 24;
    // Pixels one level of depth indents a row by.
    static constexpr int kIndent = 19;

    // Lays out the rows tree shows now on pages of rcPage, or with bAllExpanded every item as if
    // every branch were expanded; dc measures the text.
    TTreePrintout(const CTreeCtrl& tree, std::u16string title, const CRect& rcPage, const CDC& dc,
                  bool bAllExpanded = false);

    // At least 1: an empty tree prints one page with its header.
    UINT GetPageCount() const;
    UINT GetRowsPerPage() const { return m_nRowsPerPage; }
    int GetRowHeight() const { return m_nRowHeight; }
    // The top of the first row of a page, below the header.
    int GetFirstRowTop() const;
    // Draws page nPage (1 to GetPageCount()) into dc, within rcPage; other pages draw nothing.
    void DrawPage(CDC& dc, UINT nPage, const CRect& rcPage) const;
    // label as it fits into nWidth pixels: whole, or its beginning followed by "...".
    static std::u16string FitLabel(const CDC& dc, const std::u16string& label, int nWidth);

private:
    void DrawHeader(CDC& dc, UINT nPage, const CRect& rcPage) const;
    void DrawRow(CDC& dc, HTREEITEM hItem, int yTop, const CRect& rcPage) const;
    void DrawLines(CDC& dc, HTREEITEM hItem, int nDepth, int yTop, int xLeft) const;
    void DrawButton(CDC& dc, HTREEITEM hItem, int xCentre, int yCentre) const;

    // The item after hItem in tree order, every branch taken; null after the last.
    HTREEITEM NextInTreeOrder(HTREEITEM hItem) const;

    const CTreeCtrl& m_tree;
    std::u16string m_title;
    bool m_bAllExpanded;
    std::vector<HTREEITEM> m_vecRows;
    int m_nLineHeight = 0;
    int m_nRowHeight = 0;
    UINT m_nRowsPerPage = 1;
};
