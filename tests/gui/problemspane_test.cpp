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
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

class ProblemsPaneWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(m_app.InitInstance());
        m_pWindow = std::make_unique<CMainWindow>();
        ASSERT_TRUE(m_pWindow->AttachFrame(Frame(), IDR_MAINFRAME));
        m_pPaneService = std::make_unique<CQtProblemsPaneService>(m_pWindow.get());
        PlatformServices services = GetPlatformServices();
        services.pProblemsPane = m_pPaneService.get();
        m_previous = InstallPlatformServices(services);
        m_pWindow->resize(640, 480);
        m_pWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
        Write("lib.dtd", "<!ELEMENT lib (book*)><!ELEMENT book EMPTY><!ATTLIST book id ID #REQUIRED>");
    }

    void TearDown() override {
        m_pWindow.reset();
        InstallPlatformServices(m_previous);
    }

    CMDIFrameWnd* Frame() const { return dynamic_cast<CMDIFrameWnd*>(m_app.m_pMainWnd); }
    QString Write(const QString& name, const QByteArray& content) {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    void Open(const QString& name, const QByteArray& content) {
        ASSERT_NE(m_app.OpenDocumentFile(ToU16String(Write(name, content))), nullptr);
        Settle();
    }
    CTreeWidget* TreeWidget() const {
        return m_pWindow->SubWindowOf(Frame()->MDIGetActive())->GetViewWidget()->GetTreeWidget();
    }
    CProblemsPaneWidget* Pane() const { return m_pPaneService->GetPane(); }

    CFakePlatform m_platform;
    std::unique_ptr<CQtProblemsPaneService> m_pPaneService;
    PlatformServices m_previous;
    QTemporaryDir m_folder;
    CTVelquinApp m_app;
    std::unique_ptr<CMainWindow> m_pWindow;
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
