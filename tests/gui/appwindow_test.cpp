// The editor's application window on Qt's offscreen platform: the main window bound to the real
// CTVelquinApp with its menus, toolbar and status bar; a document opened, edited and saved through
// the menus and read back; the close boxes going through the framework's save question; the bars
// following the command routing when something may have changed it, and only then; the About box
// laid out from its template; printing into a PDF file. People are scripted fakes.
#include "app/resource.h"
#include "app/velquin.h"
#include "gui/services/idlescheduler.h"
#include "gui/services/qtconvert.h"
#include "gui/services/qtfilewatch.h"
#include "gui/services/qtkeystate.h"
#include "gui/services/qtlongwork.h"
#include "gui/services/qtmessagebox.h"
#include "gui/services/qtprintservice.h"
#include "gui/widgets/busypanel.h"
#include "gui/widgets/labeleditor.h"
#include "gui/widgets/mainwindow.h"
#include "gui/widgets/mdichildwindow.h"
#include "gui/widgets/statusbarbinding.h"
#include "gui/widgets/templatedialog.h"
#include "gui/widgets/toolbarbinding.h"
#include "gui/widgets/treewidget.h"
#include "gui/widgets/viewwidget.h"
#include "platform/core/pathname.h"
#include "platform/core/services.h"
#include "platform/docview/docmanager.h"
#include "platform/docview/document.h"
#include "platform/docview/mdichild.h"
#include "platform/docview/mdiframe.h"
#include "platform/docview/view.h"
#include "platform/treeview/treectrl.h"
#include "tests/support/fakelongwork.h"
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Drives the Qt main window as a user would, with keys, clicks and menu triggers, and checks that
// the widgets and the framework's objects agree. The fixture starts the application, binds a
// window to its frame and shows it; scripted services answer the file dialogs and questions, so an
// answer has to be set before the command that asks for it. Menu entries are found by text and
// triggered through Choose, and Settle then lets queued events run before results are compared.
// Tests needing a real service install it and later restore the earlier set.
QStringList MenuTitles(QMenuBar* pMenuBar) {
    QStringList titles;
    for (QAction* pAction : pMenuBar->actions()) titles << pAction->text();
    return titles;
}

// The action of a popup of the menu bar whose text begins with entryText.
QAction* MenuAction(QMenuBar* pMenuBar, const QString& popupTitle, const QString& entryText) {
    for (QAction* pPopup : pMenuBar->actions()) {
        if (pPopup->text() != popupTitle || !pPopup->menu()) continue;
        // Announces the popup as opening it would, without showing it, so that whatever prepares
        // the entries on opening has run before they are searched.
        emit pPopup->menu()->aboutToShow();
        for (QAction* pAction : pPopup->menu()->actions()) {
            if (pAction->text().startsWith(entryText)) return pAction;
        }
    }
    // Reached when the popup or the entry is missing; callers check for null.
    return nullptr;
}

// Handling one event may post another, so several rounds run. The number is fixed and no condition
// is awaited: anything that takes time, such as a load on another thread, needs QTest::qWaitFor
// instead.
void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Qt's keys, with the Caps Lock toggle (which Qt does not tell) set by the test.
class CapsLockKeyState : public CQtKeyState {
public:
    // Any toggle other than Caps Lock reads as off, whatever the state of the machine's keyboard.
    bool IsKeyToggled(UINT nVirtKey) const override { return nVirtKey == VK_CAPITAL && bCapsLockOn; }
    bool bCapsLockOn = false;
};

// The status bar's panes: the message, then CAP, NUM and SCRL.
constexpr int kCapsPane = 1;

}  // namespace

class AppWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keys come from Qt; everything that needs a person is scripted.
        PlatformServices services = GetPlatformServices();
        // The copy starts from the services in force, so only the key state is replaced and the
        // rest stays as it was.
        services.pKeyState = &m_keys;
        m_previous = InstallPlatformServices(services);
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(m_app.InitInstance());
        m_pWindow = std::make_unique<CMainWindow>();
        // Frame() is the application's main window, which exists only after InitInstance has
        // succeeded, so the order of these steps is fixed.
        ASSERT_TRUE(m_pWindow->AttachFrame(Frame(), IDR_MAINFRAME));
        m_pWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
        Settle();
    }

    // The window goes while the test's services are still installed. Then the earlier ones return,
    // since the installed set points at m_keys, which dies with the fixture.
    void TearDown() override {
        m_pWindow.reset();
        InstallPlatformServices(m_previous);
    }

    CMDIFrameWnd* Frame() const { return dynamic_cast<CMDIFrameWnd*>(m_app.m_pMainWnd); }
    QMenuBar* MenuBar() const { return m_pWindow->menuBar(); }
    CIdleScheduler& Idle() const { return m_pWindow->GetIdleScheduler(); }

    // A failed assertion here leaves only this helper, and the calling test goes on, so callers
    // check the outcome of the command themselves. The entry must be enabled, as triggering a
    // disabled action does nothing.
    void Choose(const QString& popupTitle, const QString& entryText) {
        QAction* pAction = MenuAction(MenuBar(), popupTitle, entryText);
        ASSERT_NE(pAction, nullptr) << qPrintable(popupTitle + " / " + entryText);
        ASSERT_TRUE(pAction->isEnabled()) << qPrintable(entryText);
        pAction->trigger();
        Settle();
    }

    // Uses EXPECT because the ASSERT macros need a function returning void. The content is on disk
    // when the path is returned, as the QFile closes at the end of the scope.
    QString WriteFile(const QString& name, const QByteArray& content) const {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // The active document window's tree widget.
    CTreeWidget* ActiveTreeWidget() const {
        // The result belongs to the document window that is active now, so it is asked for again
        // after another window has come to the front.
        CMdiChildWindow* pSubWindow = m_pWindow->SubWindowOf(Frame()->MDIGetActive());
        return pSubWindow ? pSubWindow->GetViewWidget()->GetTreeWidget() : nullptr;
    }

    // Members are destroyed in reverse order, so the fake platform, declared first, outlives the
    // application and the window that use it.
    CFakePlatform m_platform;
    CapsLockKeyState m_keys;
    PlatformServices m_previous;
    QTemporaryDir m_folder;
    CTVelquinApp m_app;
    std::unique_ptr<CMainWindow> m_pWindow;
};

TEST_F(AppWindowTest, MainWindowShowsTheFramesMenusAndBars) {
    EXPECT_EQ(m_pWindow->size(), QSize(500, 400));
    EXPECT_EQ(m_pWindow->windowTitle(), QStringLiteral("TVelquin"));
    EXPECT_FALSE(m_pWindow->windowIcon().isNull());
    EXPECT_EQ(MenuTitles(MenuBar()), (QStringList{"&File", "&View", "&Help"}));
    CToolBarBinding* pToolBar = m_pWindow->GetToolBar();
    ASSERT_NE(pToolBar, nullptr);
    ASSERT_EQ(pToolBar->actions().size(), 13);
    EXPECT_EQ(pToolBar->ButtonAction(0)->toolTip(), QStringLiteral("New"));
    EXPECT_TRUE(pToolBar->ButtonAction(3) == nullptr);     // a separator
    EXPECT_FALSE(pToolBar->ButtonAction(2)->isEnabled());  // Save without a document
    EXPECT_FALSE(pToolBar->ButtonAction(0)->icon().isNull());
    EXPECT_EQ(m_pWindow->GetStatusBar()->PaneText(0), QStringLiteral("Ready"));

    // Hovering an entry shows its prompt; closing the popup brings "Ready" back.
    QAction* pOpen = MenuAction(MenuBar(), "&File", "&Open");
    ASSERT_NE(pOpen, nullptr);
    emit pOpen->hovered();
    emit qobject_cast<QMenu*>(pOpen->parent())->hovered(pOpen);
    m_pWindow->RefreshCommandState();
    EXPECT_EQ(m_pWindow->GetStatusBar()->PaneText(0), QStringLiteral("Open an existing document"));
    emit qobject_cast<QMenu*>(pOpen->parent())->aboutToHide();
    m_pWindow->RefreshCommandState();
    EXPECT_EQ(m_pWindow->GetStatusBar()->PaneText(0), QStringLiteral("Ready"));

    // Pointing at a toolbar button shows its prompt too.
    emit pToolBar->ButtonAction(1)->hovered();
    m_pWindow->RefreshCommandState();
    EXPECT_EQ(m_pWindow->GetStatusBar()->PaneText(0), QStringLiteral("Open an existing document"));

    // The View menu hides the toolbar through the frame.
    Choose("&View", "&Toolbar");
    EXPECT_FALSE(pToolBar->isVisible());
}

TEST_F(AppWindowTest, ADocumentIsOpenedEditedAndSavedThroughTheMenus) {
    const QString path = WriteFile("doc.xml", "<root><child/></root>");
    m_platform.fileDialog.ChoosePath(ToU16String(path));
    Choose("&File", "&Open");
    ASSERT_EQ(m_pWindow->GetMdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(MenuTitles(MenuBar()), (QStringList{"&File", "&Edit", "&XML", "&View", "&Window", "&Help", "More"}));
    EXPECT_EQ(m_pWindow->windowTitle(), QStringLiteral("TVelquin - doc.xml"));
    EXPECT_EQ(m_pWindow->GetMdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("doc.xml"));
    EXPECT_TRUE(m_pWindow->GetToolBar()->ButtonAction(2)->isEnabled());   // Save
    EXPECT_FALSE(m_pWindow->GetToolBar()->ButtonAction(4)->isEnabled());  // Cut

    // Rename the document element in place: F2, the new text, Enter.
    CTreeWidget* pTreeWidget = ActiveTreeWidget();
    ASSERT_NE(pTreeWidget, nullptr);
    CTreeCtrl* pTree = pTreeWidget->GetTree();
    pTree->SelectItem(pTree->GetRootItem());
    pTreeWidget->setFocus();
    Settle();
    QTest::keyClick(pTreeWidget, Qt::Key_F2);
    Settle();
    ASSERT_TRUE(pTreeWidget->GetLabelEditor()->isVisible());
    pTreeWidget->GetLabelEditor()->selectAll();
    QTest::keyClicks(pTreeWidget->GetLabelEditor(), "renamed");
    QTest::keyClick(pTreeWidget->GetLabelEditor(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(ToQString(pTree->GetItemText(pTree->GetRootItem())), QStringLiteral("renamed"));

    Choose("&File", "&Save");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file stays in its own form (UTF-8 without a declaration); only the rename changed it.
    EXPECT_EQ(file.readAll(), QByteArray("<renamed><child/></renamed>"));
}

TEST_F(AppWindowTest, KeysReachTheFramesAcceleratorsThroughThePlatform) {
    // No document window: the key reaches the main window itself.
    QTest::keyClick(m_pWindow.get(), Qt::Key_N, Qt::ControlModifier);
    Settle();
    ASSERT_EQ(m_pWindow->GetMdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(m_pWindow->GetMdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("TVelquin1"));
    // In a document window the tree sees the key first; Ctrl+N is not one of its keys.
    CTreeWidget* pTreeWidget = ActiveTreeWidget();
    ASSERT_NE(pTreeWidget, nullptr);
    QTest::keyClick(pTreeWidget, Qt::Key_N, Qt::ControlModifier);
    Settle();
    // Had the tree consumed the key, the count would still be one.
    EXPECT_EQ(m_pWindow->GetMdiArea()->subWindowList().size(), 2);
    // Shift+Delete stands for Cut, which is disabled: nothing happens.
    QTest::keyClick(ActiveTreeWidget(), Qt::Key_Delete, Qt::ShiftModifier);
    Settle();
    // Both the window count and the empty list of boxes show that the disabled command did not
    // run.
    EXPECT_EQ(m_pWindow->GetMdiArea()->subWindowList().size(), 2);
    EXPECT_TRUE(m_platform.messageBox.Shown().empty());
}

// The CAP indicator stands for command state that changes without the editor hearing of it: the
// bars show it again after input, a change of the active window or of the focus, and before a menu
// opens, but not while nothing happens.
TEST_F(AppWindowTest, TheBarsFollowTheCommandStateWhenSomethingMayHaveChangedIt) {
    m_platform.fileDialog.ChoosePath(ToU16String(WriteFile("caps.xml", "<root><a/><b/></root>")));
    Choose("&File", "&Open");
    CTreeWidget* pTreeWidget = ActiveTreeWidget();
    ASSERT_NE(pTreeWidget, nullptr);
    pTreeWidget->setFocus();
    Settle();
    QAction* pOpen = MenuAction(MenuBar(), "&File", "&Open");
    ASSERT_NE(pOpen, nullptr);
    auto* pFileMenu = qobject_cast<QMenu*>(pOpen->parent());
    ASSERT_NE(pFileMenu, nullptr);
    CStatusBarBinding* pStatusBar = m_pWindow->GetStatusBar();
    ASSERT_EQ(pStatusBar->PaneText(kCapsPane), QString());

    // Nothing happens: nothing runs, and the change stays unseen.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Idle().IsIdlePending() && !Idle().IsDeliveryPending(); }));
    QSignalSpy idlePasses(&Idle(), &CIdleScheduler::idlePassed);
    m_keys.bCapsLockOn = true;
    QTest::qWait(400);
    EXPECT_EQ(idlePasses.count(), 0);
    EXPECT_EQ(pStatusBar->PaneText(kCapsPane), QString());

    QWidget other;
    other.resize(100, 100);
    struct Case {
        const char* name;
        std::function<void()> trigger;
    };
    const Case cases[] = {
        {"a key in the tree", [&] { QTest::keyClick(pTreeWidget, Qt::Key_Down); }},
        {"a click in the tree", [&] { QTest::mouseClick(pTreeWidget->viewport(), Qt::LeftButton, {}, QPoint(2, 2)); }},
        {"the focus leaving the tree", [&] { pTreeWidget->clearFocus(); }},
        {"the focus coming back", [&] { pTreeWidget->setFocus(); }},
        {"another window becoming active",
         [&] {
             other.show();
             other.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
         }},
        {"the main window becoming active again",
         [&] {
             m_pWindow->activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(m_pWindow.get()));
         }},
        {"a menu about to open", [&] { emit pFileMenu->aboutToShow(); }},
    };
    for (const Case& c : cases) {
        const QString expected = m_keys.bCapsLockOn ? QStringLiteral("CAP") : QString();
        c.trigger();
        Settle();
        EXPECT_EQ(pStatusBar->PaneText(kCapsPane), expected) << c.name;
        m_keys.bCapsLockOn = !m_keys.bCapsLockOn;
    }
}

TEST_F(AppWindowTest, AfterAMessageBoxTheTreeHasTheFocusAndCtrlOReachesTheFrame) {
    m_platform.fileDialog.ChoosePath(ToU16String(WriteFile("f.xml", "<r><a/><o/></r>")));
    Choose("&File", "&Open");
    CTreeWidget* pTreeWidget = ActiveTreeWidget();
    ASSERT_NE(pTreeWidget, nullptr);
    CTreeCtrl* pTree = pTreeWidget->GetTree();
    pTree->SelectItem(pTree->GetRootItem());
    pTreeWidget->setFocus();
    Settle();
    // Makes sure the tree really had the focus, or the check after the box would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), pTreeWidget);

    // A real message box, which takes the focus while it is up; a person presses OK.
    CQtMessageBox messageBox(m_pWindow.get());
    PlatformServices services = GetPlatformServices();
    services.pMessageBox = &messageBox;
    const PlatformServices previous = InstallPlatformServices(services);
    QWidget* pFocusInBox = nullptr;
    QTimer person;
    // The box runs its own event loop inside Choose and the test's next line waits for it to
    // close, so the press has to come from a timer that fires within that loop.
    person.setInterval(10);
    QObject::connect(&person, &QTimer::timeout, [&pFocusInBox] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Ticks before the box is up find no modal widget and simply wait for the next one.
        if (!pBox) return;
        // The window system makes the box the active window, with the focus on its button.
        pBox->activateWindow();
        pBox->button(QMessageBox::Ok)->setFocus();
        QCoreApplication::processEvents();
        // Read before the click, because the click closes the box and moves the focus.
        pFocusInBox = QApplication::focusWidget();
        pBox->button(QMessageBox::Ok)->click();
    });
    person.start();
    m_platform.fileDialog.ChoosePath(ToU16String(WriteFile("broken.xml", "<a><b></a>")));
    Choose("&File", "&Open");
    person.stop();
    // Restored before the local message box goes out of scope, as the installed services hold its
    // address.
    InstallPlatformServices(previous);
    ASSERT_NE(pFocusInBox, nullptr) << "the box was not shown";
    // Shows that the box did take the focus, so that finding it on the tree afterwards means it
    // was given back.
    EXPECT_NE(pFocusInBox, pTreeWidget);

    EXPECT_EQ(QApplication::focusWidget(), pTreeWidget);
    EXPECT_EQ(CWnd::GetFocus(), pTree);
    // Ctrl+O where the focus is reaches the frame's Open, not the tree's search by first letter.
    m_platform.fileDialog.Cancel();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    Settle();
    // Three requests: f.xml, broken.xml and the one just cancelled.
    EXPECT_EQ(m_platform.fileDialog.Requests().size(), 3u);
    // The document holds an element named o, so a search by first letter would have moved the
    // caret off the root.
    EXPECT_EQ(pTree->GetSelectedItem(), pTree->GetRootItem());
}

// Another program replaces the open file, as editors and version control do (a new file renamed
// over it): the desktop's watch tells, a real message box asks, and Yes reads the file again in
// the same window. A second change of the file is noticed too, though the first ended the watch
// of the file that was replaced.
TEST_F(AppWindowTest, AFileReplacedOnDiskIsOfferedForReloadAndYesReloadsItInTheSameWindow) {
    CQtFileWatch watch;
    CQtMessageBox messageBox(m_pWindow.get());
    PlatformServices services = GetPlatformServices();
    services.pFileWatch = &watch;
    services.pMessageBox = &messageBox;
    const PlatformServices previous = InstallPlatformServices(services);
    const QString path = WriteFile("w.xml", "<first/>");
    m_platform.fileDialog.ChoosePath(ToU16String(path));
    Choose("&File", "&Open");
    CTreeWidget* pTreeWidget = ActiveTreeWidget();
    ASSERT_NE(pTreeWidget, nullptr);

    QStringList asked;
    QTimer person;
    person.setInterval(10);
    QObject::connect(&person, &QTimer::timeout, [&asked] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!pBox) return;
        asked << pBox->text();
        QAbstractButton* pYes = pBox->button(QMessageBox::Yes);
        (pYes ? pYes : pBox->buttons().front())->click();
    });
    person.start();
    const auto replace = [&](const QByteArray& content) {
        const QString temporary = WriteFile("w.xml.new", content);
        std::filesystem::rename(temporary.toStdString(), path.toStdString());
    };
    const auto rootLabel = [&] {
        CTreeCtrl* pTree = ActiveTreeWidget()->GetTree();
        return ToQString(pTree->GetItemText(pTree->GetRootItem()));
    };
    replace("<second/>");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rootLabel() == QStringLiteral("second"); }, 5000));
    replace("<third/>");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rootLabel() == QStringLiteral("third"); }, 5000));
    person.stop();
    InstallPlatformServices(previous);
    EXPECT_EQ(asked.value(0), QStringLiteral("w.xml was changed by another program. Reload it?"));
    EXPECT_EQ(asked.size(), 2) << qPrintable(asked.join(QLatin1Char('|')));
    EXPECT_EQ(ActiveTreeWidget(), pTreeWidget) << "the same window";
    EXPECT_EQ(m_pWindow->GetMdiArea()->subWindowList().size(), 1);
    EXPECT_FALSE(m_app.GetDocManager().GetDocuments().front()->IsModified());
}

TEST_F(AppWindowTest, CloseBoxesGoThroughTheFrameworksSaveQuestion) {
    m_platform.fileDialog.ChoosePath(ToU16String(WriteFile("one.xml", "<one/>")));
    Choose("&File", "&Open");
    m_platform.fileDialog.ChoosePath(ToU16String(WriteFile("two.xml", "<two/>")));
    Choose("&File", "&Open");
    // Qt lists sub-windows in the order they were created, so index 0 is one.xml and index 1 is
    // two.xml.
    QList<QMdiSubWindow*> subWindows = m_pWindow->GetMdiArea()->subWindowList();
    ASSERT_EQ(subWindows.size(), 2);

    // Activation both ways.
    m_pWindow->GetMdiArea()->setActiveSubWindow(subWindows[0]);
    Settle();
    // First a change made in Qt must reach the frame, then MDINext must reach Qt. The pair ends
    // with two.xml in front, the document that is marked as modified next.
    EXPECT_EQ(Frame()->MDIGetActive(), qobject_cast<CMdiChildWindow*>(subWindows[0])->GetChildFrame());
    Frame()->MDINext();
    Settle();
    EXPECT_EQ(m_pWindow->GetMdiArea()->activeSubWindow(), subWindows[1]);

    // A modified document's close box asks; Cancel keeps the window.
    Frame()->GetActiveDocument()->SetModifiedFlag(TRUE);
    m_platform.messageBox.Answer(IDCANCEL);
    subWindows[1]->close();
    Settle();
    // The window survived the Cancel, so the same pointer is closed again below; after the No it
    // must not be used any more.
    EXPECT_EQ(m_pWindow->GetMdiArea()->subWindowList().size(), 2);
    m_platform.messageBox.Answer(IDNO);
    subWindows[1]->close();
    Settle();
    EXPECT_EQ(m_pWindow->GetMdiArea()->subWindowList().size(), 1);
    // One question for each attempt to close; the unmodified one.xml is not asked about.
    EXPECT_EQ(m_platform.messageBox.ShownTexts(),
              (std::vector<std::string>{"Save changes to two.xml?", "Save changes to two.xml?"}));

    // The main window's close box ends the application through the frame.
    QSignalSpy ended(m_pWindow.get(), &CMainWindow::frameDestroyed);
    m_pWindow->close();
    Settle();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(m_app.HasEnded());
    // The window object outlives its frame here, so its link to the frame has to be cleared.
    EXPECT_EQ(m_pWindow->GetFrame(), nullptr);
}

TEST_F(AppWindowTest, CascadeAndTileMoveTheSubWindows) {
    for (const char* name : {"a.xml", "b.xml"}) {
        m_platform.fileDialog.ChoosePath(ToU16String(WriteFile(name, "<x/>")));
        Choose("&File", "&Open");
    }
    const QList<QMdiSubWindow*> subWindows = m_pWindow->GetMdiArea()->subWindowList();
    ASSERT_EQ(subWindows.size(), 2);
    Choose("&Window", "&Tile");
    // The expected places are worked out from the area's real size, which depends on the menu and
    // the bars around it.
    const QSize area = m_pWindow->GetMdiArea()->size();
    // Tiling stacks the windows as strips of full width. The halves round down: an area 301 high
    // would give two strips of 150, at 0 and at 150.
    EXPECT_EQ(subWindows[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(subWindows[1]->geometry(), QRect(0, area.height() / 2, area.width(), area.height() / 2));
    Choose("&Window", "&Cascade");
    EXPECT_EQ(subWindows[0]->geometry().topLeft(), QPoint(0, 0));
    // Each further window in the cascade is moved 24 pixels right and down from the one before.
    EXPECT_EQ(subWindows[1]->geometry().topLeft(), QPoint(24, 24));
}

TEST_F(AppWindowTest, TheAboutBoxIsLaidOutFromItsTemplate) {
    const DialogTemplate* pTemplate = AfxGetResources().FindDialog(IDD_ABOUTBOX);
    ASSERT_NE(pTemplate, nullptr);
    CTemplateDialog dialog(*pTemplate, m_pWindow.get());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("0."));
    // Template units depend on the dialog's font, so the expected size goes through the dialog's
    // own conversion instead of a fixed number of pixels.
    EXPECT_EQ(dialog.size(), dialog.ToPixels(CRect(0, 0, 235, 55)).size());
    QStringList texts;
    for (QLabel* pLabel : dialog.findChildren<QLabel*>()) texts << pLabel->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("TVelquin Version 1.0")));
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    // The test stops here on another count, since the first button is used below without a further
    // check.
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_TRUE(buttons[0]->isDefault());
    EXPECT_EQ(buttons[0]->geometry(), dialog.ToPixels(CRect(178, 7, 228, 23)));
    // RunModal does not return until the dialog closes, so the click is queued beforehand and
    // delivered once the dialog's event loop runs.
    QTimer::singleShot(0, buttons[0], &QPushButton::click);
    EXPECT_EQ(dialog.RunModal(), IDOK);
}

TEST_F(AppWindowTest, PrintingWritesTheTreeIntoAPdf) {
    m_platform.fileDialog.ChoosePath(ToU16String(WriteFile("p.xml", "<p>text</p>")));
    Choose("&File", "&Open");
    CQtPrintService printer(m_pWindow.get());
    const QString pdf = m_folder.filePath("out.pdf");
    printer.Printer().setOutputFormat(QPrinter::PdfFormat);
    printer.Printer().setOutputFileName(pdf);
    PlatformServices services = GetPlatformServices();
    services.pPrint = &printer;
    const PlatformServices before = InstallPlatformServices(services);
    Frame()->ExecuteCommand(ID_FILE_PRINT_DIRECT);
    InstallPlatformServices(before);
    ASSERT_EQ(printer.PageCount(), 1u);
    const QImage page = printer.Page(0).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    // The header's rule crosses the top of the page; below the tree's one row the page is white.
    bool bRule = false;
    for (int y = 0; y < 80 && !bRule; ++y) bRule = qGray(page.pixel(page.width() / 2, y)) < 128;
    EXPECT_TRUE(bRule);
    bool bLabel = false;
    for (int y = 40; y < 90 && !bLabel; ++y) {
        for (int x = 40; x < 120 && !bLabel; ++x) bLabel = qGray(page.pixel(x, y)) < 128;
    }
    EXPECT_TRUE(bLabel) << "the document element's row";
    EXPECT_EQ(page.pixel(page.width() / 2, page.height() / 2), qRgb(255, 255, 255));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

TEST_F(AppWindowTest, ADroppedListOfFilesOpensEachFileAndOtherDropsAreRefused) {
    const QString first = WriteFile("first.xml", "<first/>");
    const QString second = WriteFile("second.xml", "<second><c/></second>");
    // Follows Qt's own order: a drop is sent only when the enter event was accepted, and a refusal
    // at either stage gives false. The events go straight to the main window.
    const auto drop = [this](QMimeData& data) {
        QWidget* pTarget = m_pWindow->GetMdiArea()->viewport();
        const QPoint pt = pTarget->rect().center();
        QDragEnterEvent enter(pt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_pWindow.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(pt), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_pWindow.get(), &dropped);
        Settle();
        return dropped.isAccepted();
    };

    QMimeData text;
    text.setText(QStringLiteral("<a/>"));
    EXPECT_FALSE(drop(text));
    QMimeData remote;
    // A list of addresses is not enough by itself: this one has the same kind of content as the
    // accepted drop below but names no local file.
    remote.setUrls({QUrl(QStringLiteral("https://example.org/a.xml"))});
    EXPECT_FALSE(drop(remote));
    // A refused drop must leave no window behind.
    EXPECT_TRUE(Frame()->GetMDIChildren().empty());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    EXPECT_TRUE(files.formats().contains(QStringLiteral("text/uri-list")));
    EXPECT_TRUE(drop(files));
    const std::vector<CMDIChildWnd*> vecChildren = Frame()->GetMDIChildren();
    // The windows appear in the order of the dropped list.
    ASSERT_EQ(vecChildren.size(), 2u);
    EXPECT_EQ(ToQString(vecChildren[0]->GetWindowText()), QStringLiteral("first.xml"));
    EXPECT_EQ(ToQString(vecChildren[1]->GetWindowText()), QStringLiteral("second.xml"));
}

// Files of the command line start opening before the main window shows: the last one stays in
// front, whichever window Qt shows first and whichever open ends last.
TEST_F(AppWindowTest, WindowsOpenedBeforeTheWindowShowsKeepTheLastInFront) {
    // The long work outlives the window that goes below, and so does the scheduler it asks.
    CIdleScheduler idle;
    CQtLongWork work(idle);
    PlatformServices services = GetPlatformServices();
    services.pLongWork = &work;
    const PlatformServices previous = InstallPlatformServices(services);
    m_pWindow->DetachFrame();
    m_pWindow.reset();
    m_app.OpenDocumentFile(ToU16String(WriteFile("first.xml", "<first/>")));
    m_app.OpenDocumentFile(ToU16String(WriteFile("second.xml", "<second/>")));
    m_pWindow = std::make_unique<CMainWindow>();
    ASSERT_TRUE(m_pWindow->AttachFrame(Frame(), IDR_MAINFRAME));
    m_pWindow->show();
    m_pWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pWindow.get()));
    Settle();
    const auto expectSecondInFront = [this] {
        ASSERT_NE(Frame()->MDIGetActive(), nullptr);
        EXPECT_EQ(ToQString(Frame()->MDIGetActive()->GetWindowText()), QStringLiteral("second.xml"));
        EXPECT_EQ(m_pWindow->GetMdiArea()->activeSubWindow(), m_pWindow->SubWindowOf(Frame()->MDIGetActive()));
    };
    expectSecondInFront();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const std::vector<CDocument*> vecDocuments = m_app.GetDocManager().GetDocuments();
        return std::none_of(vecDocuments.begin(), vecDocuments.end(),
                            [](CDocument* pDoc) { return pDoc->GetViews().front()->GetBusyState().bBusy; });
    }));
    Settle();
    expectSecondInFront();
    InstallPlatformServices(previous);
}

TEST_F(AppWindowTest, TheWindowKeepsItsPlaceSizeAndMaximisedStateInTheSettings) {
    // A window starts where the settings say, maximised when they say so.
    m_pWindow->DetachFrame();
    // Written after the detach and before the new window attaches, the stage at which these values
    // have to take effect.
    m_platform.settings.WriteProfileInt(u"Settings", u"WindowLeft", 30);
    m_platform.settings.WriteProfileInt(u"Settings", u"WindowTop", 20);
    m_platform.settings.WriteProfileInt(u"Settings", u"WindowWidth", 610);
    m_platform.settings.WriteProfileInt(u"Settings", u"WindowHeight", 450);
    m_platform.settings.WriteProfileInt(u"Settings", u"WindowMaximized", 1);
    // The new window is built before the old one is destroyed, so two exist for a moment; the
    // detach above keeps them from sharing the frame.
    m_pWindow = std::make_unique<CMainWindow>();
    ASSERT_TRUE(m_pWindow->AttachFrame(Frame(), IDR_MAINFRAME));
    // While maximised, geometry() would give the enlarged size; normalGeometry() gives the place
    // the window returns to.
    EXPECT_EQ(m_pWindow->normalGeometry(), QRect(30, 20, 610, 450));
    EXPECT_TRUE(m_pWindow->windowState() & Qt::WindowMaximized);

    // Closing it keeps its place, size and state for the next run.
    m_pWindow->setWindowState(Qt::WindowNoState);
    m_pWindow->setGeometry(40, 50, 720, 530);
    Settle();
    m_pWindow->close();
    Settle();
    EXPECT_EQ(m_platform.settings.GetProfileInt(u"Settings", u"WindowLeft", 0), 40);
    EXPECT_EQ(m_platform.settings.GetProfileInt(u"Settings", u"WindowTop", 0), 50);
    EXPECT_EQ(m_platform.settings.GetProfileInt(u"Settings", u"WindowWidth", 0), 720);
    EXPECT_EQ(m_platform.settings.GetProfileInt(u"Settings", u"WindowHeight", 0), 530);
    // The fallback differs from the expected value, here and in the four checks above, so an entry
    // that was not written cannot pass.
    EXPECT_EQ(m_platform.settings.GetProfileInt(u"Settings", u"WindowMaximized", -1), 0);
}

TEST_F(AppWindowTest, AnOpeningDocumentShowsItsProgressAndCancelOrEscapeLeavesNoWindow) {
    CFakeLongWork work;
    const QString path = WriteFile("slow.xml", "<slow><a/><b/></slow>");
    const auto open = [&] {
        m_platform.fileDialog.ChoosePath(ToU16String(path));
        Choose(QStringLiteral("&File"), QStringLiteral("&Open"));
        CMdiChildWindow* pSubWindow = m_pWindow->SubWindowOf(Frame()->MDIGetActive());
        EXPECT_NE(pSubWindow, nullptr);
        return pSubWindow;
    };

    CMdiChildWindow* pSubWindow = open();
    ASSERT_NE(pSubWindow, nullptr);
    CBusyPanel* pPanel = pSubWindow->GetBusyPanel();
    ASSERT_TRUE(pPanel->isVisible());
    EXPECT_EQ(pPanel->GetProgressBar()->value(), 0);
    EXPECT_FALSE(pSubWindow->GetViewWidget()->isEnabled());
    EXPECT_EQ(pSubWindow->GetViewWidget()->cursor().shape(), Qt::BusyCursor);
    work.RunWork();
    Idle().RunIdleNow();
    EXPECT_EQ(pPanel->GetProgressBar()->value(), 100);
    QTest::mouseClick(pPanel->GetCancelButton(), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(Frame()->GetMDIChildren().empty());
    work.RunAll();
    EXPECT_TRUE(m_app.GetDocManager().GetDocuments().empty());

    pSubWindow = open();
    ASSERT_NE(pSubWindow, nullptr);
    ASSERT_TRUE(pSubWindow->GetBusyPanel()->isVisible());
    QTest::keyClick(m_pWindow.get(), Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(Frame()->GetMDIChildren().empty());

    // Left alone, the document opens and the window takes input again.
    pSubWindow = open();
    ASSERT_NE(pSubWindow, nullptr);
    work.RunAll();
    Idle().RunIdleNow();
    EXPECT_FALSE(pSubWindow->GetBusyPanel()->isVisible());
    EXPECT_TRUE(pSubWindow->GetViewWidget()->isEnabled());
    ASSERT_NE(ActiveTreeWidget(), nullptr);
    EXPECT_NE(ActiveTreeWidget()->GetTree()->GetRootItem(), nullptr);
}

TEST_F(AppWindowTest, MenusOpenFromTheKeyboardWhereverTheFocusIs) {
    const QString path = WriteFile("keys.xml", "<root><child/></root>");
    m_platform.fileDialog.ChoosePath(ToU16String(path));
    Choose("&File", "&Open");
    CTreeWidget* pTreeWidget = ActiveTreeWidget();
    ASSERT_NE(pTreeWidget, nullptr);
    pTreeWidget->setFocus();
    Settle();
    ASSERT_TRUE(pTreeWidget->hasFocus());
    const struct {
        const char* name;
        std::function<void()> press;
        QString expected;  // the popup of the bar that opens
    } cases[] = {
        {"Alt+F", [&] { QTest::keyClick(pTreeWidget, Qt::Key_F, Qt::AltModifier); }, "&File"},
        {"Alt+W", [&] { QTest::keyClick(pTreeWidget, Qt::Key_W, Qt::AltModifier); }, "&Window"},
        {"F10", [&] { QTest::keyClick(pTreeWidget, Qt::Key_F10); }, "&File"},
        {"Alt alone",
         [&] {
             QTest::keyPress(pTreeWidget, Qt::Key_Alt, Qt::AltModifier);
             QTest::keyRelease(pTreeWidget, Qt::Key_Alt, Qt::NoModifier);
         },
         "&File"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.press();
        Settle();
        QAction* pActive = MenuBar()->activeAction();
        ASSERT_NE(pActive, nullptr);
        EXPECT_EQ(pActive->text(), c.expected);
        ASSERT_NE(pActive->menu(), nullptr);
        EXPECT_TRUE(pActive->menu()->isVisible());
        pActive->menu()->close();
        Settle();
        pTreeWidget->setFocus();
        Settle();
    }
    // A letter that no popup has as its mnemonic opens nothing, and Alt+F in the tree is no tree key.
    QTest::keyClick(pTreeWidget, Qt::Key_J, Qt::AltModifier);
    Settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(AppWindowTest, AMaximisedWindowStaysMaximisedWhileBarsAreShownAndHidden) {
    const QString path = WriteFile("fonts.conf", "<fontconfig><dir/></fontconfig>");
    m_platform.fileDialog.ChoosePath(ToU16String(path));
    Choose("&File", "&Open");
    QMdiSubWindow* pSubWindow = m_pWindow->GetMdiArea()->activeSubWindow();
    ASSERT_NE(pSubWindow, nullptr);
    pSubWindow->showMaximized();
    Settle();
    // Each lays the frame out anew, as the problems pane does when a validation shows it.
    for (const char* pszCommand : {"&Toolbar", "&Status Bar", "&Toolbar", "&Status Bar"}) {
        SCOPED_TRACE(pszCommand);
        Choose("&View", pszCommand);
        EXPECT_TRUE(pSubWindow->isMaximized());
    }
}

TEST_F(AppWindowTest, CascadeRestoresAMaximisedWindowAndCaptionsNameTheDocumentOnce) {
    const QString path = WriteFile("fonts.conf", "<fontconfig><dir/></fontconfig>");
    m_platform.fileDialog.ChoosePath(ToU16String(path));
    Choose("&File", "&Open");
    QMdiSubWindow* pSubWindow = m_pWindow->GetMdiArea()->activeSubWindow();
    ASSERT_NE(pSubWindow, nullptr);
    pSubWindow->showMaximized();
    Settle();
    EXPECT_EQ(m_pWindow->windowTitle().count(QStringLiteral("fonts.conf")), 1) << qPrintable(m_pWindow->windowTitle());
    for (const char* pszCommand : {"&Cascade", "&Tile"}) {
        SCOPED_TRACE(pszCommand);
        pSubWindow->showMaximized();
        Settle();
        Choose("&Window", pszCommand);
        EXPECT_FALSE(pSubWindow->isMaximized());
        EXPECT_TRUE(m_pWindow->GetMdiArea()->rect().contains(pSubWindow->geometry()));
        EXPECT_EQ(m_pWindow->windowTitle(), QStringLiteral("TVelquin - fonts.conf"));
    }
}
