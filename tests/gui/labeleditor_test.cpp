// The in-place label editor: a real line edit over the engine's edit window, in step with it.
#include "tests/gui/guitestsupport.h"

#include "gui/services/qtconvert.h"
#include "platform/treeview/edit.h"

#include <QApplication>
#include <QTest>

namespace {

// Fixture for tests that work both sides of a label edit: the tree control with its CEdit, and the
// CLabelEditor that the widget shows. An edit begins either through StartEdit or, in the last
// test, through clicks on a label; the checks then compare item text, focus and the tree's log.
class LabelEditorTest : public TreeWidgetFixture {
protected:
    // Selects the item, begins its edit in the engine and lets pending Qt events run before
    // handing back the widget's editor. The check is an EXPECT because a gtest ASSERT cannot be
    // used in a function that returns a value.
    CLabelEditor* StartEdit(HTREEITEM hItem) {
        tree.SelectItem(hItem);
        EXPECT_NE(tree.EditLabel(hItem), nullptr);
        QCoreApplication::processEvents();
        return pWidget->GetLabelEditor();
    }
};

TEST_F(LabelEditorTest, TypingAndEnterStoreTheTextThroughTheEngine) {
    CLabelEditor* pEditor = StartEdit(hRoot);
    ASSERT_TRUE(pEditor->isVisible());
    CEdit* pEdit = tree.GetEditControl();
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEditor->GetEdit(), pEdit);
    EXPECT_TRUE(pEditor->hasFocus());
    const CRect rcLabel = LabelRect(hRoot);
    EXPECT_EQ(pEditor->geometry().topLeft(), QPoint(rcLabel.left, rcLabel.top));
    EXPECT_EQ(pEditor->text(), QStringLiteral("catalog"));
    // The whole label starts out selected, so the keys typed next replace "catalog" instead of
    // adding to it.
    EXPECT_EQ(pEditor->selectedText(), QStringLiteral("catalog"));

    QTest::keyClicks(pEditor, QStringLiteral("books"));
    EXPECT_EQ(pEdit->GetWindowText(), u"books");
    QTest::keyClick(pEditor, Qt::Key_Left);
    // Five typed letters leave the caret at 5 and Left takes it to 4; the engine's edit must
    // follow caret moves as well as text.
    EXPECT_EQ(pEdit->GetCaretIndex(), 4);

    QTest::keyClick(pEditor, Qt::Key_Return);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_FALSE(pEditor->isVisible());
    EXPECT_EQ(tree.GetItemText(hRoot), u"books");
    // The end of the edit is the last log entry, and the key's pretranslate entry stands directly
    // before it.
    EXPECT_EQ(tree.log.back(), "endedit books");
    // Enter went through the tree's PreTranslateMessage first.
    EXPECT_EQ(tree.log[tree.log.size() - 2], "pretranslate " + std::to_string(VK_RETURN));
    // Both notions of focus have to return to the tree: the platform's focus window and Qt's focus
    // widget.
    EXPECT_EQ(CWnd::GetFocus(), &tree);
    EXPECT_TRUE(pWidget->hasFocus());
}

TEST_F(LabelEditorTest, EscapeCancelsAndKeepsTheLabel) {
    CLabelEditor* pEditor = StartEdit(hRoot);
    QTest::keyClicks(pEditor, QStringLiteral("changed"));
    QTest::keyClick(pEditor, Qt::Key_Escape);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(tree.GetItemText(hRoot), u"catalog");
    // A cancelled edit ends with no text at all, logged as "(null)", which sets it apart from an
    // edit confirmed with an empty label.
    EXPECT_EQ(tree.log.back(), "endedit (null)");
}

TEST_F(LabelEditorTest, ChangesMadeByTheProgramShowInTheLineEdit) {
    CLabelEditor* pEditor = StartEdit(hRoot);
    CEdit* pEdit = tree.GetEditControl();
    pEdit->SetWindowText(u"from code");
    // The selection runs backwards, from 5 to 0: "from " is selected and the caret stands at its
    // front. Were the ends swapped into ascending order, the cursor would be at 5.
    pEdit->SetSel(5, 0);
    EXPECT_EQ(pEditor->text(), QStringLiteral("from code"));
    EXPECT_EQ(pEditor->selectedText(), QStringLiteral("from "));
    EXPECT_EQ(pEditor->cursorPosition(), 0);
}

TEST_F(LabelEditorTest, FocusLossConfirmsTheEdit) {
    CLabelEditor* pEditor = StartEdit(hRoot);
    QTest::keyClicks(pEditor, QStringLiteral("shelf"));
    pOutside->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_FALSE(pEditor->isVisible());
    EXPECT_EQ(tree.GetItemText(hRoot), u"shelf");
}

TEST_F(LabelEditorTest, ClickOnTheTreeConfirmsTheEdit) {
    // Both items are children of the root, so it must be expanded before their labels can be
    // edited or clicked.
    tree.Expand(hRoot, TVE_EXPAND);
    CLabelEditor* pEditor = StartEdit(hAttributes);
    QTest::keyClicks(pEditor, QStringLiteral("x"));
    Click(LabelPoint(hChildNodes));
    QCoreApplication::processEvents();
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(tree.GetItemText(hAttributes), u"x");
    EXPECT_EQ(tree.GetSelectedItem(), hChildNodes);
}

// A second click on the caret's label starts an edit once the double-click time has passed; a
// double click cancels it before it starts.
TEST_F(LabelEditorTest, SecondClickEditsAfterTheDoubleClickTimeButADoubleClickDoesNot) {
    // The extra 100 ms let a timer set for the double-click time fire before the checks.
    const int nWait = QApplication::doubleClickInterval() + 100;
    Click(LabelPoint(hRoot));
    ASSERT_EQ(tree.GetSelectedItem(), hRoot);
    QTest::qWait(nWait);

    Click(LabelPoint(hRoot));
    QTest::mouseDClick(pWidget->viewport(), Qt::LeftButton, {}, LabelPoint(hRoot));
    QTest::mouseRelease(pWidget->viewport(), Qt::LeftButton, {}, LabelPoint(hRoot));
    QTest::qWait(nWait);
    // The wait was longer than the double-click time, so an edit still pending from the first
    // click would have opened by now.
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_TRUE(tree.GetItemState(hRoot, TVIS_EXPANDED) & TVIS_EXPANDED);  // the double click expanded

    Click(LabelPoint(hRoot));
    EXPECT_EQ(tree.GetEditControl(), nullptr);  // not before the double-click time
    QTest::qWait(nWait);
    EXPECT_NE(tree.GetEditControl(), nullptr);
    EXPECT_TRUE(pWidget->GetLabelEditor()->isVisible());
}

}  // namespace
