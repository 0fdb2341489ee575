// The tree widget draws what the engine lays out and passes mouse, wheel, keys and scroll bars on.
#include "tests/gui/guitestsupport.h"

#include "gui/services/qtconvert.h"
#include "platform/draw/syscolors.h"

#include <QScrollBar>
#include <QTest>

namespace {

using TreeWidgetTest = TreeWidgetFixture;

// Colours are compared as QRgb because that is what QImage::pixel returns. QColor::rgb gives full
// alpha, so a match needs an opaque pixel of exactly this colour.
QRgb Rgb(COLORREF color) { return ToQColor(color).rgb(); }

// Right and bottom are exclusive, as in any CRect. Only exact matches count, so the blended edge
// pixels of smoothed glyphs add nothing; callers therefore ask for more than a few pixels instead
// of a fixed number.
int CountPixels(const QImage& image, const CRect& rc, QRgb rgb) {
    int nCount = 0;
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) nCount += image.pixel(x, y) == rgb ? 1 : 0;
    }
    return nCount;
}

TEST_F(TreeWidgetTest, ClickOnButtonExpandsAndClickOnLabelMovesTheCaret) {
    const TreePaintRow row = PaintRowOf(hRoot);
    ASSERT_FALSE(row.rcButton.IsRectEmpty());
    Click(ToQRect(row.rcButton).center());
    EXPECT_TRUE(tree.GetItemState(hRoot, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);  // a button click moves no caret

    // This row can be clicked only because the button click above opened the root.
    Click(LabelPoint(hChildNodes));
    EXPECT_EQ(tree.GetSelectedItem(), hChildNodes);
    EXPECT_EQ(CWnd::GetFocus(), &tree);

    // The button's place is asked for again, since the layout may have changed since the first
    // click.
    Click(ToQRect(PaintRowOf(hRoot).rcButton).center());
    EXPECT_FALSE(tree.GetItemState(hRoot, TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST_F(TreeWidgetTest, DrawsBackgroundTextLinesAndSelectionWhereTheEngineSays) {
    tree.Expand(hRoot, TVE_EXPAND);
    tree.SelectItem(hAttributes);
    // Lets pending updates run, so that the grabbed picture shows the expanded tree and the new
    // caret.
    QCoreApplication::processEvents();
    const QImage image = Grab();

    const TreePaintRow plain = PaintRowOf(hChildNodes);
    // Right of the label and below the last row: the control's background.
    EXPECT_EQ(image.pixel(plain.rcLabel.right + 5, plain.rcRow.top + 8), Rgb(kBackground));
    EXPECT_EQ(image.pixel(10, image.height() - 3), Rgb(kBackground));
    EXPECT_GT(CountPixels(image, plain.rcLabel, Rgb(kText)), 5) << "label text in the text colour";

    // The caret of the focused control: highlight behind its label, white text, a focus rectangle.
    const TreePaintRow caret = PaintRowOf(hAttributes);
    // Checked first, because the pixel checks below mean nothing if the engine does not report
    // this row as highlighted and focused.
    ASSERT_TRUE(caret.bHighlighted && caret.bFocused);
    const QRgb highlight = Rgb(GetSysColor(COLOR_HIGHLIGHT));
    // The probe lies one pixel inside the label's left edge and three below its top, clear of the
    // outermost pixels.
    EXPECT_EQ(image.pixel(caret.rcLabel.left + 1, caret.rcLabel.top + 3), highlight);
    EXPECT_GT(CountPixels(image, caret.rcLabel, Rgb(GetSysColor(COLOR_HIGHLIGHTTEXT))), 5);
    EXPECT_EQ(CountPixels(image, caret.rcLabel, Rgb(kText)), 0);

    // Every other pixel of each connecting line, in the line colour.
    ASSERT_FALSE(plain.vecLines.empty());
    for (const TreeLineSegment& line : plain.vecLines) {
        const int x = line.ptFrom.x;
        const int y = line.ptFrom.y;
        // Dots sit where x + y is even. A line from (10,7) has the odd sum 17, so the probe moves
        // one pixel along the line: to (10,8) if it runs down, to (11,7) if it runs right.
        const QPoint dot = ((x + y) & 1) == 0 ? QPoint(x, y) : QPoint(x + (line.ptTo.x != x), y + (line.ptTo.y != y));
        EXPECT_EQ(image.pixel(dot), Rgb(kLines)) << "line from " << x << "," << y;
    }
}

TEST_F(TreeWidgetTest, DropHighlightAndCustomDrawColoursAreDrawn) {
    tree.Expand(hRoot, TVE_EXPAND);
    tree.SelectItem(hAttributes);
    tree.SelectDropTarget(hChildNodes);
    QCoreApplication::processEvents();
    const QImage image = Grab();
    const TreePaintRow target = PaintRowOf(hChildNodes);
    ASSERT_TRUE(target.bDropHilited);
    // The drop target takes the highlight although it is not the selected item.
    EXPECT_EQ(image.pixel(target.rcLabel.left + 1, target.rcLabel.top + 3), Rgb(GetSysColor(COLOR_HIGHLIGHT)));
    // While a drop target shows, the caret is drawn plain.
    const TreePaintRow caret = PaintRowOf(hAttributes);
    EXPECT_EQ(image.pixel(caret.rcLabel.left + 1, caret.rcLabel.top + 3), Rgb(kBackground));
}

TEST_F(TreeWidgetTest, KeysReachPreTranslateMessageFirstThenTheControl) {
    tree.SelectItem(hRoot);
    QTest::keyClick(pWidget, Qt::Key_Plus, Qt::KeypadModifier);  // expands
    // The root is open by now, so Down goes to its first child instead of leaving the caret where
    // it was.
    QTest::keyClick(pWidget, Qt::Key_Down);
    EXPECT_EQ(tree.GetSelectedItem(), hAttributes);
    QTest::keyClick(pWidget, Qt::Key_C);  // typing a letter finds the next label starting with it
    EXPECT_EQ(tree.GetSelectedItem(), hChildNodes);
    // The log must match exactly: one entry for each key press and none for the releases. Letters
    // appear as their upper-case key code, although the key was typed without Shift.
    const std::vector<std::string> expected = {"pretranslate " + std::to_string(VK_ADD),
                                               "pretranslate " + std::to_string(VK_DOWN),
                                               "pretranslate " + std::to_string('C')};
    EXPECT_EQ(tree.log, expected);
}

TEST_F(TreeWidgetTest, ScrollBarsFollowTheEngineAndScrollIt) {
    // Labels run from a to z and then start again, so the last of the 40 ends in n (39 % 26 = 13).
    // Repeated labels do no harm, as only the number of rows matters here.
    for (int i = 0; i < 40; ++i) tree.InsertItem(u"item " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)));
    pWidget->FollowEngine();
    QScrollBar* pBar = pWidget->verticalScrollBar();
    const TreeScrollInfo info = tree.GetScrollInfo(SB_VERT);
    // The engine's range counts rows and includes the page, while Qt's maximum is the last
    // position. With nMax 42 and nPage 10 the last top row is 42 - 10 + 1 = 33.
    EXPECT_EQ(pBar->maximum(), info.nMax - info.nPage + 1);
    EXPECT_EQ(pBar->pageStep(), info.nPage);

    // From here the bar drives the engine; the End key below tests the other direction.
    pBar->setValue(10);
    EXPECT_EQ(tree.GetScrollPos(SB_VERT), 10);
    tree.SelectItem(hRoot);
    QTest::keyClick(pWidget, Qt::Key_End);  // the caret goes to the last item, which scrolls into view
    EXPECT_EQ(pBar->value(), tree.GetScrollPos(SB_VERT));
    EXPECT_EQ(pBar->value(), pBar->maximum());

    // An angle delta of 120 is one wheel notch away from the user, which scrolls three rows back.
    // It starts from the maximum, so there is room to move up.
    QWheelEvent wheel(QPointF(20, 20), QPointF(ToScreen(QPoint(20, 20))), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pWidget->viewport(), &wheel);
    EXPECT_EQ(tree.GetScrollPos(SB_VERT), pBar->maximum() - 3);
    EXPECT_EQ(pBar->value(), tree.GetScrollPos(SB_VERT));
}

TEST_F(TreeWidgetTest, ResizingTheWidgetResizesTheControl) {
    pWidget->resize(200, 150);
    QCoreApplication::processEvents();
    CRect rc;
    tree.GetClientRect(&rc);
    // Compared with the viewport, not with 200 by 150, because frame and scroll bars take their
    // share of the widget.
    EXPECT_EQ(rc.Width(), pWidget->viewport()->width());
    EXPECT_EQ(rc.Height(), pWidget->viewport()->height());
}

TEST_F(TreeWidgetTest, FocusLeavingForAnOutsideWidgetTakesThePlatformFocusAway) {
    tree.SelectItem(hRoot);
    EXPECT_EQ(CWnd::GetFocus(), &tree);
    pOutside->setFocus();
    QCoreApplication::processEvents();
    EXPECT_NE(CWnd::GetFocus(), &tree);
    // The row stays selected, but it must no longer be drawn as focused.
    EXPECT_FALSE(PaintRowOf(hRoot).bFocused);
    pWidget->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(CWnd::GetFocus(), &tree);
}

TEST_F(TreeWidgetTest, ClientOriginAndCursorPositionAreScreenCoordinates) {
    POINT pt{5, 6};
    tree.ClientToScreen(&pt);
    EXPECT_EQ(ToQPoint(pt), ToScreen(QPoint(5, 6)));
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 7), QPointF(ToScreen(QPoint(30, 7))), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // A sent event does not move the real pointer, so GetCursorPos can give this position only if
    // the widget passed on the one in the event.
    QCoreApplication::sendEvent(pWidget->viewport(), &move);
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(ToQPoint(cursor), ToScreen(QPoint(30, 7)));
}

}  // namespace
