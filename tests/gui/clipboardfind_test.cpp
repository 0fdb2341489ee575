// Cut, Copy and Paste through Qt's real clipboard, text dropped onto a tree item, and the find bar
// at the bottom of a view, in the editor's application window on Qt's offscreen platform.
#include "app/resource.h"
#include "app/velquin.h"
#include "gui/services/qtclipboard.h"
#include "gui/services/qtconvert.h"
#include "gui/services/qtfindbarservice.h"
#include "gui/services/qtkeystate.h"
#include "gui/widgets/findbarwidget.h"
#include "gui/widgets/findresultswidget.h"
#include "gui/widgets/mainwindow.h"
#include "gui/widgets/mdichildwindow.h"
#include "gui/widgets/statusbarbinding.h"
#include "gui/widgets/treewidget.h"
#include "gui/widgets/viewwidget.h"
#include "platform/core/services.h"
#include "platform/docview/mdiframe.h"
#include "platform/treeview/treectrl.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/treebuild.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Handling one event can post another, such as a layout or a focus change, so the loop is run five
// times. That is a fixed bound and not a wait for a condition; work that ends on another thread
// needs a polling loop instead.
void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

class ClipboardFindWindowTest : public ::testing::Test {
protected:
    // Copies the service table in force and replaces three entries, so the rest of the table stays
    // as it was. The application has to start before the window, because AttachFrame takes the
    // frame that InitInstance leaves in m_pMainWnd.
    void SetUp() override {
        // Qt's keys, clipboard and find bar; everything that needs a person is scripted.
        PlatformServices services = GetPlatformServices();
        services.pKeyState = &m_keys;
        services.pClipboard = &m_clipboard;
        services.pFindBar = &m_findBar;
        // The call hands back the table it replaces, which TearDown needs to undo the change.
        m_previous = InstallPlatformServices(services);
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(m_app.InitInstance());
        m_pWindow = std::make_unique<CMainWindow>();
        ASSERT_TRUE(m_pWindow->AttachFrame(Frame(), IDR_MAINFRAME));
        m_pWindow->resize(640, 480);
        m_pWindow->show();
        // The tests compare positions, visibility and focus, which mean little before the window
        // is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
        Settle();
    }

    // The window goes first, while the services it may still call are installed; only then is the
    // earlier table put back, since the current one points into this fixture.
    void TearDown() override {
        m_pWindow.reset();
        InstallPlatformServices(m_previous);
    }

    CMDIFrameWnd* Frame() const { return dynamic_cast<CMDIFrameWnd*>(m_app.m_pMainWnd); }

    // Opens content through the File menu as a person would. A fatal assertion in here leaves only
    // this helper and not the test that called it.
    void Open(const QByteArray& content) {
        const QString path = m_folder.filePath("doc.xml");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // The dialog's answer has to be scripted before the action is triggered, because the
        // trigger is what asks for a path.
        m_platform.fileDialog.ChoosePath(ToU16String(path));
        QAction* pOpen = nullptr;
        for (QAction* pPopup : m_pWindow->menuBar()->actions()) {
            if (pPopup->text() != QStringLiteral("&File") || !pPopup->menu()) continue;
            // The menu is not really opened, so its signal is sent by hand to let the entries be
            // brought up to date before they are read.
            emit pPopup->menu()->aboutToShow();
            for (QAction* pAction : pPopup->menu()->actions()) {
                if (pAction->text().startsWith(QStringLiteral("&Open"))) pOpen = pAction;
            }
        }
        ASSERT_NE(pOpen, nullptr);
        pOpen->trigger();
        Settle();
        ASSERT_NE(ViewWidget(), nullptr);
    }

    // Null when the active child has no subwindow. TreeWidget and Tree use the result unchecked,
    // so they need a document opened before them.
    CViewWidget* ViewWidget() const {
        CMdiChildWindow* pSubWindow = m_pWindow->SubWindowOf(Frame()->MDIGetActive());
        return pSubWindow ? pSubWindow->GetViewWidget() : nullptr;
    }
    CTreeWidget* TreeWidget() const { return ViewWidget()->GetTreeWidget(); }
    CTreeCtrl& Tree() const { return *TreeWidget()->GetTree(); }
    HTREEITEM Item(const std::string& label) const { return FindItem(Tree(), label); }
    // The selected item's label as UTF-8, so the tests compare it with literals that spell out the
    // bytes.
    std::string Caret() const { return ToQString(Tree().GetItemText(Tree().GetSelectedItem())).toStdString(); }

    void SelectAndFocus(HTREEITEM hItem) {
        Tree().SelectItem(hItem);
        TreeWidget()->setFocus();
        Settle();
    }

    // Members are destroyed in reverse order, so the window goes first, then the application and
    // the folder, and the fake platform and the services outlive them all.
    CFakePlatform m_platform;
    CQtKeyState m_keys;
    CQtClipboard m_clipboard;
    CQtFindBarService m_findBar;
    PlatformServices m_previous;
    QTemporaryDir m_folder;
    CTVelquinApp m_app;
    std::unique_ptr<CMainWindow> m_pWindow;
};

TEST_F(ClipboardFindWindowTest, CopyAndPasteGoThroughTheSystemClipboardAsPlainTextAndXml) {
    Open("<r><b x=\"\xC3\xA9\"><!--c--></b></r>");
    SelectAndFocus(Item("b"));
    QTest::keyClick(TreeWidget(), Qt::Key_C, Qt::ControlModifier);
    Settle();
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(pData, nullptr);
    // The clipboard holds the whole element, with its attribute and its comment child, in two
    // formats: decoded text here, and raw UTF-8 bytes under the XML type on the next line.
    EXPECT_EQ(pData->text(), QString::fromUtf8("<b x=\"\xC3\xA9\"><!--c--></b>"));
    EXPECT_EQ(pData->data("application/xml"), QByteArray("<b x=\"\xC3\xA9\"><!--c--></b>"));

    // Text another program put on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("<n>\u263A</n>"));
    SelectAndFocus(Item("b"));
    QTest::keyClick(TreeWidget(), Qt::Key_V, Qt::ControlModifier);
    Settle();
    // The label joins the element's name and its text with an equals sign; the three bytes are
    // U+263A in UTF-8. The pasted element becomes the selected one, right after b.
    EXPECT_EQ(Caret(), "n=\xE2\x98\xBA");
    EXPECT_EQ(Tree().GetPrevSiblingItem(Tree().GetSelectedItem()), Item("b"));
    EXPECT_TRUE(m_platform.messageBox.Shown().empty());
}

TEST_F(ClipboardFindWindowTest, TextDroppedOntoAnItemIsPastedThere) {
    Open("<r><b/><c/></r>");
    // The selection is put on b and the drop goes to c, so the last check shows that the position
    // decides the place and not the selection.
    SelectAndFocus(Item("b"));
    RECT rc{};
    ASSERT_TRUE(Tree().GetItemRect(Item("c"), &rc, TRUE));
    QMimeData data;
    data.setText(QStringLiteral("<dropped/>"));
    // Dividing by 2.0 keeps the halves: edges 10 and 21 give 15.5.
    const QPointF at((rc.left + rc.right) / 2.0, (rc.top + rc.bottom) / 2.0);
    // The events are made by hand and sent to the viewport, where Qt delivers drags for a scroll
    // area. They keep only a pointer to data, which has to outlive them.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(TreeWidget()->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(TreeWidget()->viewport(), &drop);
    Settle();
    EXPECT_EQ(Caret(), "dropped");
    EXPECT_EQ(Tree().GetPrevSiblingItem(Tree().GetSelectedItem()), Item("c"));
}

TEST_F(ClipboardFindWindowTest, TheFindBarOpensBelowTheTreeFindsAndClosesWithEscape) {
    Open("<r><alpha/><beta><gamma/></beta></r>");
    SelectAndFocus(Tree().GetRootItem());
    // Measured before the bar opens, to check that the tree gives up room for it and later gets
    // exactly the same height back.
    const int nFullHeight = TreeWidget()->height();
    QTest::keyClick(TreeWidget(), Qt::Key_F, Qt::ControlModifier);
    Settle();
    CFindBarWidget* pBar = ViewWidget()->GetFindBar();
    ASSERT_NE(pBar, nullptr);
    ASSERT_TRUE(pBar->isVisible());
    EXPECT_TRUE(pBar->TextField()->hasFocus());
    EXPECT_LT(TreeWidget()->height(), nFullHeight);
    // QRect's bottom is top plus height minus one: a tree at 0 and 400 high has its bottom at 399,
    // and a bar at 400 passes.
    EXPECT_GE(pBar->y(), TreeWidget()->geometry().bottom());

    // The search ignores case and accepts part of a label, so GAM finds gamma, and its parent beta
    // is expanded to show it.
    QTest::keyClicks(pBar->TextField(), "GAM");
    QTest::keyClick(pBar->TextField(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(Caret(), "gamma");
    EXPECT_TRUE(Tree().GetItemState(Item("beta"), TVIS_EXPANDED) != 0);

    pBar->WholeLabelBox()->setChecked(true);
    QTest::mouseClick(pBar->NextButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Caret(), "gamma") << "no whole label is GAM";
    EXPECT_EQ(m_pWindow->GetStatusBar()->PaneText(0), QStringLiteral("Cannot find \"GAM\""));

    QTest::keyClick(pBar->TextField(), Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(pBar->isVisible());
    EXPECT_EQ(TreeWidget()->height(), nFullHeight);
    EXPECT_TRUE(TreeWidget()->hasFocus());
}

TEST_F(ClipboardFindWindowTest, TabGoesRoundTheTreeAndTheFindBarOnly) {
    Open("<r><alpha/></r>");
    SelectAndFocus(Tree().GetRootItem());
    // Without the find bar the tree keeps the focus.
    QTest::keyClick(TreeWidget(), Qt::Key_Tab);
    Settle();
    EXPECT_TRUE(TreeWidget()->hasFocus());

    QTest::keyClick(TreeWidget(), Qt::Key_F, Qt::ControlModifier);
    Settle();
    CFindBarWidget* pBar = ViewWidget()->GetFindBar();
    ASSERT_NE(pBar, nullptr);
    ASSERT_TRUE(pBar->TextField()->hasFocus());
    // Forward from the text field: the bar's fields, then the tree again, and nothing else.
    std::vector<QWidget*> vecVisited;
    // Stops at the first return to the tree, or after 12 keys if the focus never comes back. The
    // emptiness test has to come first, since back() needs an element.
    for (int i = 0; i < 12 && (vecVisited.empty() || vecVisited.back() != TreeWidget()); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Settle();
        vecVisited.push_back(QApplication::focusWidget());
    }
    ASSERT_FALSE(vecVisited.empty());
    EXPECT_EQ(vecVisited.back(), TreeWidget());
    EXPECT_GE(vecVisited.size(), 3u) << "the check boxes and buttons of the bar";
    for (QWidget* pWidget : vecVisited) EXPECT_TRUE(pWidget == TreeWidget() || pBar->isAncestorOf(pWidget));
    // Backward from the tree: into the bar's last field.
    QTest::keyClick(TreeWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    Settle();
    // The last entry is the tree, so the one before it is the bar's last field; with 3 entries
    // that is index 1.
    EXPECT_EQ(QApplication::focusWidget(), vecVisited[vecVisited.size() - 2]);
}

TEST_F(ClipboardFindWindowTest, AnXPathSearchListsItsResultsBelowTheTreeAndReplaceAllChangesLabels) {
    Open("<r><alpha id=\"1\"/><beta><gamma id=\"2\"/></beta></r>");
    SelectAndFocus(Tree().GetRootItem());
    QTest::keyClick(TreeWidget(), Qt::Key_F, Qt::ControlModifier);
    Settle();
    CFindBarWidget* pBar = ViewWidget()->GetFindBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_FALSE(pBar->ReplacementField()->isVisible()) << "Find opens without the replace row";
    // The enum value serves as the row number, so the rows of the box have to keep the order of
    // EFindMode. The scope box below depends on EReplaceScope in the same way.
    pBar->ModeBox()->setCurrentIndex(static_cast<int>(EFindMode::XPath));
    EXPECT_TRUE(pBar->PrefixField()->isVisible());
    EXPECT_FALSE(pBar->MatchCaseBox()->isEnabled());
    QTest::keyClicks(pBar->TextField(), "//*[@id]/@id");
    QTest::keyClick(pBar->TextField(), Qt::Key_Return);
    // The search runs on another thread; its end comes through the event loop.
    for (int i = 0; i < 200 && !(ViewWidget()->GetResultsList() && ViewWidget()->GetResultsList()->isVisible()); ++i) {
        QTest::qWait(10);
    }
    CFindResultsWidget* pList = ViewWidget()->GetResultsList();
    ASSERT_NE(pList, nullptr);
    ASSERT_TRUE(pList->isVisible());
    EXPECT_EQ(pList->Summary()->text(), QStringLiteral("2 matches"));
    ASSERT_EQ(pList->List()->topLevelItemCount(), 2);
    // Row 1 is the second match in document order, after the id of alpha; positions in the path
    // count from 1.
    EXPECT_EQ(pList->List()->topLevelItem(1)->text(0), QStringLiteral("/r/beta[1]/gamma[1]/@id"));
    EXPECT_GE(pList->y(), TreeWidget()->geometry().bottom()) << "below the tree";
    EXPECT_LE(pList->geometry().bottom(), pBar->y()) << "above the bar";
    pList->List()->setCurrentItem(pList->List()->topLevelItem(1));
    QTest::keyClick(pList->List(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(Caret(), "id=2");

    QTest::keyClick(TreeWidget(), Qt::Key_H, Qt::ControlModifier);
    Settle();
    ASSERT_TRUE(pBar->ReplacementField()->isVisible());
    pBar->ModeBox()->setCurrentIndex(static_cast<int>(EFindMode::Text));
    pBar->TextField()->setText(QStringLiteral("a"));
    pBar->ReplacementField()->setText(QStringLiteral("A"));
    pBar->ScopeBox()->setCurrentIndex(static_cast<int>(EReplaceScope::Names));
    QTest::mouseClick(pBar->ReplaceAllButton(), Qt::LeftButton);
    Settle();
    // The names alpha, beta and gamma contain a small a, while r and id do not. Labels are counted
    // and not occurrences: alpha has two, both replaced, and counts once.
    EXPECT_EQ(m_pWindow->GetStatusBar()->PaneText(0), QStringLiteral("Replaced in 3 labels"));
    EXPECT_NE(Item("AlphA"), nullptr);
}

}  // namespace
