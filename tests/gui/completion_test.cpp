// The completion list on Qt: shown under the label editor while a label is edited in a document
// with a grammar, keeping the focus in the editor; Down moves its current row, Tab takes it.
#include "app/resource.h"
#include "app/velquin.h"
#include "gui/services/qtcompletionpopup.h"
#include "gui/services/qtconvert.h"
#include "gui/widgets/labeleditor.h"
#include "gui/widgets/mainwindow.h"
#include "gui/widgets/mdichildwindow.h"
#include "gui/widgets/treewidget.h"
#include "gui/widgets/viewwidget.h"
#include "platform/core/services.h"
#include "platform/docview/mdiframe.h"
#include "platform/treeview/treectrl.h"
#include "tests/gui/editorwindowfixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

class CompletionWindowTest : public EditorWindowFixture {
protected:
    // The popup has to exist before StartWindow, which runs the lambda that stores its address in
    // the service table.
    void SetUp() override {
        m_pPopup = std::make_unique<CQtCompletionPopup>();
        StartWindow([this](PlatformServices& services) { services.pCompletionPopup = m_pPopup.get(); });
        // The document names this grammar by a relative path, so it is written to the same folder
        // before the document is opened.
        Write("lib.dtd", "<!ELEMENT lib (head?, book*)><!ELEMENT head EMPTY><!ELEMENT book EMPTY>");
    }
    // The base puts the earlier services back first; until then the installed table still points
    // to the popup.
    void TearDown() override {
        EditorWindowFixture::TearDown();
        m_pPopup.reset();
    }

    std::unique_ptr<CQtCompletionPopup> m_pPopup;
};

TEST_F(CompletionWindowTest, TheListShowsUnderTheEditorAndKeysInTheEditorChooseAndTakeARow) {
    Open("lib.xml", "<!DOCTYPE lib SYSTEM 'lib.dtd'><lib><book/></lib>");
    CTreeWidget* pTreeWidget = TreeWidget();
    CTreeCtrl& tree = *pTreeWidget->GetTree();
    // The root's first child is passed over: its next sibling is the item that holds the child
    // elements, here book. Both levels are expanded so that book is in view for its editor.
    const HTREEITEM hChildren = tree.GetNextSiblingItem(tree.GetChildItem(tree.GetRootItem()));
    tree.Expand(tree.GetRootItem(), TVE_EXPAND);
    tree.Expand(hChildren, TVE_EXPAND);
    const HTREEITEM hBook = tree.GetChildItem(hChildren);
    tree.SelectItem(hBook);
    ASSERT_NE(tree.EditLabel(hBook), nullptr);
    Settle();
    CLabelEditor* pEditor = pTreeWidget->GetLabelEditor();
    ASSERT_TRUE(pEditor->isVisible());
    QTest::keyClick(pEditor, Qt::Key_Backspace);  // the label was selected whole
    Settle();
    QListWidget* pList = m_pPopup->GetList();
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(pList->isVisible());
    // With the label emptied, both elements the grammar allows in lib are offered, head first as
    // in its content model and not in alphabetical order.
    ASSERT_EQ(pList->count(), 2);
    EXPECT_EQ(pList->item(0)->text(), QStringLiteral("head"));
    // QRect's bottom is the last row inside, so an editor at 40 and 16 high ends at 55 and the
    // list starts at 56.
    EXPECT_EQ(pList->geometry().top(), pEditor->geometry().bottom() + 1);
    EXPECT_TRUE(pEditor->hasFocus());

    QTest::keyClick(pEditor, Qt::Key_Down);
    EXPECT_EQ(pList->currentRow(), 1);
    // Back to row 0, so Tab takes head. That only fills the editor; the item's label changes with
    // Return.
    QTest::keyClick(pEditor, Qt::Key_Up);
    QTest::keyClick(pEditor, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(pEditor->text(), QStringLiteral("head"));
    EXPECT_FALSE(pList->isVisible());
    EXPECT_TRUE(pEditor->hasFocus());
    QTest::keyClick(pEditor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(ToQString(tree.GetItemText(hBook)), QStringLiteral("head"));
}

}  // namespace
