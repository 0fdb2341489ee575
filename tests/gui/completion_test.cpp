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
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

class CompletionWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(m_app.InitInstance());
        m_pWindow = std::make_unique<CMainWindow>();
        ASSERT_TRUE(m_pWindow->AttachFrame(Frame(), IDR_MAINFRAME));
        m_pPopup = std::make_unique<CQtCompletionPopup>();
        PlatformServices services = GetPlatformServices();
        services.pCompletionPopup = m_pPopup.get();
        m_previous = InstallPlatformServices(services);
        m_pWindow->resize(640, 480);
        m_pWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
        Write("lib.dtd", "<!ELEMENT lib (head?, book*)><!ELEMENT head EMPTY><!ELEMENT book EMPTY>");
    }

    void TearDown() override {
        m_pWindow.reset();
        InstallPlatformServices(m_previous);
        m_pPopup.reset();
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

    CFakePlatform m_platform;
    std::unique_ptr<CQtCompletionPopup> m_pPopup;
    PlatformServices m_previous;
    QTemporaryDir m_folder;
    CTVelquinApp m_app;
    std::unique_ptr<CMainWindow> m_pWindow;
};

TEST_F(CompletionWindowTest, TheListShowsUnderTheEditorAndKeysInTheEditorChooseAndTakeARow) {
    Open("lib.xml", "<!DOCTYPE lib SYSTEM 'lib.dtd'><lib><book/></lib>");
    CTreeWidget* pTreeWidget = TreeWidget();
    CTreeCtrl& tree = *pTreeWidget->GetTree();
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
    ASSERT_EQ(pList->count(), 2);
    EXPECT_EQ(pList->item(0)->text(), QStringLiteral("head"));
    EXPECT_EQ(pList->geometry().top(), pEditor->geometry().bottom() + 1);
    EXPECT_TRUE(pEditor->hasFocus());

    QTest::keyClick(pEditor, Qt::Key_Down);
    EXPECT_EQ(pList->currentRow(), 1);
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
