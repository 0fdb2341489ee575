// Printing the XML tree: the pages that Print and Print Preview draw through the print service show
// the rows the tree shows, where its indentation puts them, paginated under a header; long labels
// are cut short with "...".
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "platform/draw/dc.h"
#include "tests/support/utf8.h"
#include "view/treeprintout.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// Prints through a fake print service that keeps each page as a bitmap, then probes single pixels
// to see where there is ink. The tests work out the expected rows, columns and page breaks
// themselves from the margin, the indent and the text height, and compare these with the page
// drawn. The printer and its dialog answer are set up before the print command is sent, and the
// pages are read after it. The last test checks the shortening of labels on its own, without a
// page.
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr int kMargin = TTreePrintout::kMargin;
constexpr int kIndent = TTreePrintout::kIndent;

// Measures text in a memory DC, so the expected positions follow the font that such a DC has
// selected instead of a fixed number.
int LineHeight() {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    return dc.GetTextExtent(u"Ag").cy;
}

// Counts the ancestors: the root has depth 0, its two groups 1, an element inside a group 2.
int DepthOf(const CTreeCtrl& tree, HTREEITEM h) {
    int nDepth = 0;
    for (HTREEITEM p = tree.GetParentItem(h); p; p = tree.GetParentItem(p)) ++nDepth;
    return nDepth;
}

bool InkAt(const CBitmap& page, int x, int y) { return page.GetPixel(x, y) != kPaper; }

// Ink anywhere in [x1, x2) on line y.
bool InkBetween(const CBitmap& page, int x1, int x2, int y) {
    for (int x = x1; x < x2; ++x) {
        if (InkAt(page, x, y)) return true;
    }
    return false;
}

}  // namespace

TEST_F(ViewTest, PrintedPagesShowTheShownRowsWhereTheTreeHasThem) {
    std::string xml = "<r a='1'><folded><inner/></folded>";
    for (int i = 0; i < 60; ++i) xml += "<e" + std::to_string(i) + "/>";
    xml += "<" + std::string(150, 'w') + "/></r>";
    ASSERT_NE(Open(xml), nullptr);
    for (const char* pszItem : {"r", "Attributes", "Child Nodes ..."}) Tree().Expand(Item(pszItem), TVE_EXPAND);
    // As it stands: a renamed item prints with its new label.
    Tree().SetItemText(Item("e0"), u"renamed-item");
    // Both calls come before the command, because the printing runs inside it and needs the
    // dialog's answer by then.
    m_platform.printer.AttachPrinter();
    m_platform.printer.AnswerDialog(true);
    Command(ID_FILE_PRINT);

    std::vector<HTREEITEM> vecRows;
    // The walk skips what lies under a collapsed item, so inner is left out. It gives 66 rows: r,
    // Attributes, a=1, Child Nodes ..., folded, the 60 numbered elements and the long one.
    for (HTREEITEM h = Tree().GetRootItem(); h; h = Tree().GetNextVisibleItem(h)) vecRows.push_back(h);
    const int nLine = LineHeight();
    const int nRowHeight = nLine + 4;
    // From the top: the margin, one line of header text, a rule one pixel high and a gap of 8
    // pixels.
    const int yFirstRow = kMargin + nLine + 1 + 8;
    const CRect rcPage = CFakePrintService::PageArea();
    const int nRowsPerPage = (rcPage.Height() - kMargin - yFirstRow) / nRowHeight;
    // Rounds up, so a partly filled page counts. 66 rows give two pages as long as a page holds 33
    // to 65 rows; a change to the document or the page area must keep to that.
    const std::size_t nPages = (vecRows.size() + nRowsPerPage - 1) / nRowsPerPage;
    ASSERT_EQ(nPages, 2u) << "the folded element's child is not printed";
    ASSERT_EQ(m_platform.printer.Pages().size(), nPages);

    for (std::size_t nPage = 0; nPage < nPages; ++nPage) {
        SCOPED_TRACE(nPage);
        const CBitmap& page = *m_platform.printer.Pages()[nPage];
        const int yHeaderText = kMargin + nLine / 2;
        EXPECT_TRUE(InkAt(page, kMargin + 3, yHeaderText)) << "the document's name";
        EXPECT_TRUE(InkBetween(page, rcPage.right - kMargin - 8, rcPage.right - kMargin, yHeaderText)) << "the page";
        EXPECT_TRUE(InkAt(page, rcPage.Width() / 2, kMargin + nLine)) << "the rule under the header";
    }
    for (std::size_t i = 0; i < vecRows.size(); ++i) {
        // The label's size in bytes serves as its number of characters below, which holds because
        // the labels here are plain ASCII.
        const std::string label = Utf8ReplacingInvalid(Tree().GetItemText(vecRows[i]));
        SCOPED_TRACE(label);
        const CBitmap& page = *m_platform.printer.Pages()[i / nRowsPerPage];
        const int yRow = yFirstRow + static_cast<int>(i % nRowsPerPage) * nRowHeight;
        const int yText = yRow + (nRowHeight - nLine) / 2 + nLine / 2;
        // A row at depth 0 already starts one indent in, as its own line and button take up the
        // first step; 3 more pixels lead to the text.
        const int xLabel = kMargin + (DepthOf(Tree(), vecRows[i]) + 1) * kIndent + 3;
        const int xRight = rcPage.right - kMargin;
        // A label too long for the row keeps as many characters as fit, the last three dots.
        const int nChars = std::min(static_cast<int>(label.size()), (xRight - xLabel) / 8);
        // At 8 pixels a character, xEnd is the first pixel after the label, so xEnd - 4 is the
        // middle of its last character.
        const int xEnd = xLabel + 8 * nChars;
        EXPECT_TRUE(InkAt(page, xLabel + 4, yText)) << "its first character";
        EXPECT_TRUE(InkAt(page, xEnd - 4, yText)) << "its last character";
        EXPECT_FALSE(InkBetween(page, xEnd + 1, rcPage.right, yText)) << "nothing after it";
        EXPECT_TRUE(InkBetween(page, kMargin, xLabel, yRow + nRowHeight / 2)) << "its line";
    }
    // Below the last row of the last page there is only paper.
    const int yAfter = yFirstRow + static_cast<int>(vecRows.size() % nRowsPerPage) * nRowHeight + nRowHeight / 2;
    EXPECT_FALSE(InkBetween(*m_platform.printer.Pages().back(), 0, rcPage.right, yAfter));
}

// The tree in the window has folded collapsed, yet its branch must be on the page. The expected
// rows are therefore written out by hand with their depths, as a walk over the shown rows would
// miss them.
TEST_F(ViewTest, PrintingEverythingExpandedPrintsTheFoldedBranchesToo) {
    ASSERT_NE(Open("<r><folded><inner deep='1'/></folded><open/></r>"), nullptr);
    Tree().Expand(Item("r"), TVE_EXPAND);
    m_platform.printer.AttachPrinter();
    m_platform.printer.ChooseAllExpanded(true);
    m_platform.printer.AnswerDialog(true);
    Command(ID_FILE_PRINT);
    ASSERT_EQ(m_platform.printer.Pages().size(), 1u);
    const CBitmap& page = *m_platform.printer.Pages()[0];
    // Every item in tree order, each one row further down, whatever is collapsed in the window.
    const char* const kRows[][2] = {
        {"r", "0"},
        {"Attributes", "1"},
        {"Child Nodes ...", "1"},
        {"folded", "2"},
        {"Attributes", "3"},
        {"Child Nodes ...", "3"},
        {"inner", "4"},
        {"Attributes", "5"},
        {"deep=1", "6"},
        {"Child Nodes ...", "5"},
        {"open", "2"},
        {"Attributes", "3"},
        {"Child Nodes ...", "3"},
    };
    const int nLine = LineHeight();
    const int nRowHeight = nLine + 4;
    const int yFirstRow = kMargin + nLine + 1 + 8;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        SCOPED_TRACE(kRows[i][0]);
        const int yText = yFirstRow + static_cast<int>(i) * nRowHeight + (nRowHeight - nLine) / 2 + nLine / 2;
        const int xLabel = kMargin + (std::stoi(kRows[i][1]) + 1) * kIndent + 3;
        // For deep=1 at depth 6 the label starts seven indents and 3 pixels after the margin and
        // ends 6 * 8 = 48 pixels further on.
        const int xEnd = xLabel + 8 * static_cast<int>(std::string(kRows[i][0]).size());
        EXPECT_TRUE(InkAt(page, xLabel + 4, yText));
        EXPECT_TRUE(InkAt(page, xEnd - 4, yText));
        EXPECT_FALSE(InkBetween(page, xEnd + 1, CFakePrintService::PageArea().right, yText));
    }
    const int yAfter = yFirstRow + static_cast<int>(std::size(kRows)) * nRowHeight + nRowHeight / 2;
    EXPECT_FALSE(InkBetween(page, 0, CFakePrintService::PageArea().right, yAfter));
    EXPECT_EQ(Tree().GetItemState(Item("folded"), TVIS_EXPANDED), 0u) << "the window's tree stays as it was";
}

// A tree without rows still gives one page, with the document's name in its header.
TEST_F(ViewTest, PrintPreviewDrawsThePagesOfAnEmptyTreeToo) {
    ASSERT_NE(New(), nullptr);
    m_platform.printer.AttachPrinter();
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_EQ(m_platform.printer.Pages().size(), 1u);
    EXPECT_TRUE(InkAt(*m_platform.printer.Pages()[0], kMargin + 3, kMargin + LineHeight() / 2));
}

// Ten characters need 80 pixels. At 79 only nine fit, so six letters and three dots remain. At 10
// not even the dots fit, but they are still returned whole, while an empty label stays empty.
TEST(TreePrintoutTest, FitLabelCutsLongLabelsShortWithDots) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const struct {
        const char16_t* pszLabel;
        int nWidth;  // 8 pixels a character
        const char16_t* pszExpected;
    } cases[] = {
        {u"abcdefghij", 80, u"abcdefghij"},
        {u"abcdefghij", 79, u"abcdef..."},
        {u"abcdefghij", 24, u"..."},
        {u"abcdefghij", 10, u"..."},
        {u"", 0, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nWidth);
        EXPECT_EQ(TTreePrintout::FitLabel(dc, c.pszLabel, c.nWidth), c.pszExpected);
    }
}
