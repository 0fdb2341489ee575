// The problems pane on Qt: docked below the document windows, hidden until a check finds
// problems, showing the active window's rows; Enter on a row selects the problem's item in the
// tree.
#include "app/resource.h"
#include "app/velquin.h"
#include "gui/services/qtconvert.h"
#include "gui/services/qtproblemspaneservice.h"
#include "gui/widgets/mainwindow.h"
#include "gui/widgets/mdichildwindow.h"
#include "gui/widgets/problemspanewidget.h"
#include "gui/widgets/treewidget.h"
#include "gui/widgets/viewwidget.h"
#include "platform/core/services.h"
#include "platform/docview/mdiframe.h"
#include "platform/treeview/treectrl.h"
#include "tests/gui/editorwindowfixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

class ProblemsPaneWindowTest : public EditorWindowFixture {
protected:
    void SetUp() override {
        StartWindow([this](PlatformServices& services) {
            m_pPaneService = std::make_unique<CQtProblemsPaneService>(m_pWindow.get(), m_pWindow->GetIdleScheduler());
            services.pProblemsPane = m_pPaneService.get();
        });
        Write("lib.dtd", "<!ELEMENT lib (book*)><!ELEMENT book EMPTY><!ATTLIST book id ID #REQUIRED>");
    }
    CProblemsPaneWidget* Pane() const { return m_pPaneService->GetPane(); }

    std::unique_ptr<CQtProblemsPaneService> m_pPaneService;
};

TEST_F(ProblemsPaneWindowTest, ThePaneShowsTheProblemsBelowTheDocumentsAndEnterSelectsTheItem) {
    Open("bad.xml", "<!DOCTYPE lib SYSTEM 'lib.dtd'>\n<lib>\n<book id='a'/>\n<book/>\n<shelf/>\n</lib>\n");
    ASSERT_NE(Pane(), nullptr);
    EXPECT_TRUE(Pane()->isVisible());
    EXPECT_EQ(m_pWindow->dockWidgetArea(Pane()), Qt::BottomDockWidgetArea);
    QTreeWidget* pTable = Pane()->GetTable();
    ASSERT_EQ(pTable->topLevelItemCount(), 3);
    EXPECT_EQ(pTable->topLevelItem(0)->text(0), QStringLiteral("Error"));
    EXPECT_EQ(pTable->topLevelItem(0)->text(1), QStringLiteral("4"));
    EXPECT_EQ(pTable->topLevelItem(0)->text(3), QStringLiteral("missing required attribute 'id'"));

    pTable->setFocus();
    pTable->setCurrentItem(pTable->topLevelItem(0));
    QTest::keyClick(pTable, Qt::Key_Return);
    Settle();
    CTreeCtrl& tree = *TreeWidget()->GetTree();
    const HTREEITEM hCaret = tree.GetSelectedItem();
    ASSERT_NE(hCaret, nullptr);
    EXPECT_EQ(ToQString(tree.GetItemText(hCaret)), QStringLiteral("book"));
    EXPECT_NE(tree.GetPrevSiblingItem(hCaret), nullptr);  // the second book

    // A window whose document has no problems hides the pane; back in front, the first shows them.
    Open("good.xml", "<!DOCTYPE lib SYSTEM 'lib.dtd'><lib><book id='a'/></lib>");
    EXPECT_FALSE(Pane()->isVisible());
    CMDIChildWnd* pGood = Frame()->MDIGetActive();
    Frame()->MDINext();
    Settle();
    ASSERT_NE(Frame()->MDIGetActive(), pGood);
    EXPECT_TRUE(Pane()->isVisible());
    EXPECT_EQ(pTable->topLevelItemCount(), 3);
}

}  // namespace
