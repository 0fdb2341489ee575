// Closing windows while a save runs, in the real main window on Qt's offscreen platform: the
// close box of the saving window, of another window of the same document and of the main window,
// in each of the save's three waits (the tree read in slices, the model taking it in on a worker
// thread, the file written on a worker thread). The close waits for the save to end and then
// happens as it would have, asking about what is still unsaved; each answer is scripted. Under
// AddressSanitizer any window or document freed while the save still used it fails the test.
#include "app/resource.h"
#include "app/velquin.h"
#include "gui/services/idlescheduler.h"
#include "gui/services/qtconvert.h"
#include "gui/services/qtkeystate.h"
#include "gui/widgets/labeleditor.h"
#include "gui/widgets/mainwindow.h"
#include "gui/widgets/mdichildwindow.h"
#include "gui/widgets/treewidget.h"
#include "gui/widgets/viewwidget.h"
#include "platform/core/services.h"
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
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

enum class ECloseTarget {
    OnlyWindow,    // the document's one window, which saves
    SavingWindow,  // the window that saves, beside a second one holding edits of its own
    OtherWindow,   // that second window
    MainWindow,    // the main window, with both document windows
};

struct TCloseCase {
    std::string name;
    int nWait;  // 1: reading the tree, 2: the model taking it in, 3: writing the file
    ECloseTarget target;
    std::optional<int> answer;  // to "Save changes to doc.xml?", when it is asked
    const char* fileAfter;
    int nWindowsAfter;  // document windows left; -1: the application ended
};

constexpr const char* kSavingTree = "<saved><a/></saved>";
constexpr const char* kOtherTree = "<root><other/></root>";

std::ostream& operator<<(std::ostream& out, const TCloseCase& closeCase) { return out << closeCase.name; }

}  // namespace

class CloseWhileSavingTest : public ::testing::TestWithParam<TCloseCase> {
protected:
    void SetUp() override {
        // Keys come from Qt; everything that needs a person is scripted.
        PlatformServices services = GetPlatformServices();
        services.pKeyState = &m_keys;
        m_previous = InstallPlatformServices(services);
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(m_app.InitInstance());
        m_pWindow = std::make_unique<CMainWindow>();
        ASSERT_TRUE(m_pWindow->AttachFrame(Frame(), IDR_MAINFRAME));
        m_pWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
        Settle();
    }

    void TearDown() override {
        m_pWindow.reset();
        InstallPlatformServices(m_previous);
    }

    CMDIFrameWnd* Frame() const { return dynamic_cast<CMDIFrameWnd*>(m_app.m_pMainWnd); }

    void Choose(const QString& popupTitle, const QString& entryText) {
        for (QAction* pPopup : m_pWindow->menuBar()->actions()) {
            if (pPopup->text() != popupTitle || !pPopup->menu()) continue;
            emit pPopup->menu()->aboutToShow();
            for (QAction* pAction : pPopup->menu()->actions()) {
                if (pAction->text().startsWith(entryText)) {
                    ASSERT_TRUE(pAction->isEnabled()) << qPrintable(entryText);
                    pAction->trigger();
                    Settle();
                    return;
                }
            }
        }
        FAIL() << qPrintable(popupTitle + " / " + entryText);
    }

    // Runs the open or the fill of a window to its end.
    void FinishLongWork() {
        m_work.RunAll();
        // The idle pass gives the windows their input back.
        m_pWindow->GetIdleScheduler().RunIdleNow();
        Settle();
    }

    CMdiChildWindow* ActiveSubWindow() const { return m_pWindow->SubWindowOf(Frame()->MDIGetActive()); }

    // Renames the item through its label editor, as a person does: F2, the text, Enter.
    void Rename(CMdiChildWindow* pSubWindow, HTREEITEM hItem, const QString& text) {
        m_pWindow->GetMdiArea()->setActiveSubWindow(pSubWindow);
        Settle();
        CTreeWidget* pTreeWidget = pSubWindow->GetViewWidget()->GetTreeWidget();
        pTreeWidget->GetTree()->SelectItem(hItem);
        pTreeWidget->setFocus();
        Settle();
        QTest::keyClick(pTreeWidget, Qt::Key_F2);
        Settle();
        ASSERT_TRUE(pTreeWidget->GetLabelEditor()->isVisible());
        pTreeWidget->GetLabelEditor()->selectAll();
        QTest::keyClicks(pTreeWidget->GetLabelEditor(), text);
        QTest::keyClick(pTreeWidget->GetLabelEditor(), Qt::Key_Return);
        Settle();
    }

    static CTreeCtrl* TreeOf(CMdiChildWindow* pSubWindow) {
        return pSubWindow->GetViewWidget()->GetTreeWidget()->GetTree();
    }

    static std::u16string BusyTextOf(CMdiChildWindow* pSubWindow) {
        return pSubWindow->GetChildFrame()->GetActiveView()->GetBusyState().text;
    }

    QByteArray FileBytes() const {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    CFakePlatform m_platform;
    CQtKeyState m_keys;
    PlatformServices m_previous;
    CFakeLongWork m_work;
    QTemporaryDir m_folder;
    QString m_path;
    CTVelquinApp m_app;
    std::unique_ptr<CMainWindow> m_pWindow;
};

TEST_P(CloseWhileSavingTest, TheCloseWaitsForTheSaveAndThenAsksAboutWhatIsUnsaved) {
    const TCloseCase& closeCase = GetParam();
    m_path = m_folder.filePath("doc.xml");
    {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<root><a/></root>");
    }
    m_platform.fileDialog.ChoosePath(ToU16String(m_path));
    Choose("&File", "&Open");
    FinishLongWork();
    CMdiChildWindow* pSaving = ActiveSubWindow();
    ASSERT_NE(pSaving, nullptr);
    CMdiChildWindow* pOther = nullptr;
    if (closeCase.target != ECloseTarget::OnlyWindow) {
        Choose("&Window", "&New Window");
        FinishLongWork();
        pOther = ActiveSubWindow();
        ASSERT_NE(pOther, pSaving);
        CTreeCtrl* pOtherTree = TreeOf(pOther);
        const HTREEITEM hChildNodes =
            pOtherTree->GetNextSiblingItem(pOtherTree->GetChildItem(pOtherTree->GetRootItem()));
        Rename(pOther, pOtherTree->GetChildItem(hChildNodes), "other");
        ASSERT_EQ(ToQString(pOtherTree->GetItemText(pOtherTree->GetChildItem(hChildNodes))), QStringLiteral("other"));
        // Saving one window while the other holds edits asks first.
        m_platform.messageBox.Answer(IDOK);
    }
    Rename(pSaving, TreeOf(pSaving)->GetRootItem(), "saved");

    QWidget* pClosed = closeCase.target == ECloseTarget::MainWindow    ? static_cast<QWidget*>(m_pWindow.get())
                       : closeCase.target == ECloseTarget::OtherWindow ? pOther
                                                                       : pSaving;
    const std::vector<std::u16string> vecWaitTexts = {u"Writing the tree of doc.xml", u"Writing the tree of doc.xml",
                                                      u"Saving doc.xml"};
    int nWait = 0;
    std::size_t nBoxesBeforeClose = 0;
    std::u16string busyTextAtClose;
    m_work.SetWhileWaiting([&] {
        if (++nWait != closeCase.nWait) return;
        busyTextAtClose = BusyTextOf(pSaving);
        nBoxesBeforeClose = m_platform.messageBox.Shown().size();
        pClosed->close();
        // Nothing was asked or closed meanwhile.
        EXPECT_EQ(m_platform.messageBox.Shown().size(), nBoxesBeforeClose);
        EXPECT_EQ(Frame() ? Frame()->GetMDIChildren().size() : 0u, pOther ? 2u : 1u);
    });
    if (closeCase.answer) m_platform.messageBox.Answer(*closeCase.answer);
    // The other window's save takes back the save that was under way: it says so first.
    const bool bOtherWindowSaves = pOther && closeCase.answer == IDYES;
    const std::string kUndoes =
        "Saving this window undoes the changes saved from doc.xml:1 since this window was opened.";
    if (bOtherWindowSaves) m_platform.messageBox.Answer(IDOK);
    m_pWindow->GetMdiArea()->setActiveSubWindow(pSaving);
    Settle();
    Choose("&File", "&Save");
    m_work.SetWhileWaiting({});
    FinishLongWork();

    EXPECT_EQ(busyTextAtClose, vecWaitTexts[static_cast<std::size_t>(closeCase.nWait - 1)]);
    EXPECT_EQ(FileBytes(), QByteArray(closeCase.fileAfter));
    if (closeCase.nWindowsAfter < 0) {
        EXPECT_TRUE(m_app.HasEnded());
    } else {
        ASSERT_FALSE(m_app.HasEnded());
        EXPECT_EQ(Frame()->GetMDIChildren().size(), static_cast<std::size_t>(closeCase.nWindowsAfter));
        EXPECT_EQ(m_pWindow->GetMdiArea()->subWindowList().size(), closeCase.nWindowsAfter);
    }
    const std::vector<std::string> vecShown = m_platform.messageBox.ShownTexts();
    const std::vector<std::string> vecAsked(vecShown.begin() + static_cast<std::ptrdiff_t>(nBoxesBeforeClose),
                                            vecShown.end());
    std::vector<std::string> vecExpected;
    if (closeCase.answer) vecExpected.push_back("Save changes to doc.xml?");
    if (bOtherWindowSaves) vecExpected.push_back(kUndoes);
    EXPECT_EQ(vecAsked, vecExpected);
}

namespace {

std::vector<TCloseCase> CloseCases() {
    std::vector<TCloseCase> vecCases;
    const char* const waitNames[] = {"ReadingTheTree", "ModelTakingTheTree", "WritingTheFile"};
    for (int nWait = 1; nWait <= 3; ++nWait) {
        const std::string wait = waitNames[nWait - 1];
        const auto add = [&](const char* name, ECloseTarget target, std::optional<int> answer, const char* fileAfter,
                             int nWindowsAfter) {
            vecCases.push_back({wait + "_" + name, nWait, target, answer, fileAfter, nWindowsAfter});
        };
        // The saving window's tree is in the file once the save ends: nothing is left to ask.
        add("OnlyWindow", ECloseTarget::OnlyWindow, std::nullopt, kSavingTree, 0);
        add("SavingWindow", ECloseTarget::SavingWindow, std::nullopt, kSavingTree, 1);
        // The other window's edits are still unsaved: its close asks about them.
        add("OtherWindowYes", ECloseTarget::OtherWindow, IDYES, kOtherTree, 1);
        add("OtherWindowNo", ECloseTarget::OtherWindow, IDNO, kSavingTree, 1);
        add("OtherWindowCancel", ECloseTarget::OtherWindow, IDCANCEL, kSavingTree, 2);
        add("MainWindowYes", ECloseTarget::MainWindow, IDYES, kOtherTree, -1);
        add("MainWindowNo", ECloseTarget::MainWindow, IDNO, kSavingTree, -1);
        add("MainWindowCancel", ECloseTarget::MainWindow, IDCANCEL, kSavingTree, 2);
    }
    return vecCases;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(EachWaitTargetAndAnswer, CloseWhileSavingTest, ::testing::ValuesIn(CloseCases()),
                         [](const ::testing::TestParamInfo<TCloseCase>& info) { return info.param.name; });
