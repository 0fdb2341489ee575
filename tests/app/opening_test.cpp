// Opening a file with the load on another thread and the fill in slices, the test running each
// piece: the window is there at once and busy (progress, commands on the document disabled), the
// tree fills once the load has ended; Cancel at any point leaves no document and no window; a
// file that fails only when read is reported then; a second open of a file still opening opens
// nothing more.
#include "tests/app/appfixture.h"

#include "app/resource.h"
#include "platform/core/cmdids.h"
#include "platform/core/messagebox.h"
#include "tests/support/fakelongwork.h"
#include "tests/support/utf8.h"

#include <string>
#include <vector>

namespace {

class OpeningTest : public AppTest {
protected:
    OpeningTest() { Start(); }

    CTVelquinView& OpeningView() {
        CTVelquinView* pView = ActiveView();
        EXPECT_NE(pView, nullptr);
        return *pView;
    }

    void ExpectNothingLeft() {
        m_work.RunAll();
        m_pApp->OnIdle(0);
        EXPECT_TRUE(Documents().empty());
        EXPECT_TRUE(Children().empty());
    }

    CFakeLongWork m_work;
};

TEST_F(OpeningTest, TheWindowShowsTheReadThenTheFillAndTheDocumentWaitsMeanwhile) {
    OpenThroughDialog(MakeFile("a.xml", "<a x='1'><b/><c/></a>"));
    ASSERT_EQ(Children().size(), 1u);
    CTVelquinView& view = OpeningView();
    EXPECT_EQ(Utf8ReplacingInvalid(view.GetBusyState().text), "Reading a.xml");
    EXPECT_EQ(view.GetBusyState().nPercent, 0);
    EXPECT_EQ(ActiveDocument()->GetParser(), nullptr) << "the model belongs to the load";
    EXPECT_EQ(view.GetTreeCtrl().GetRootItem(), nullptr);
    for (UINT nID : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_CLOSE, ID_WINDOW_NEW, ID_FILE_PRINT}) {
        EXPECT_FALSE(IsEnabled(nID)) << nID;
    }
    for (UINT nID : {ID_FILE_NEW, ID_FILE_OPEN, ID_APP_EXIT}) EXPECT_TRUE(IsEnabled(nID)) << nID;

    m_work.RunWork();
    EXPECT_EQ(view.GetBusyState().nPercent, 100);
    EXPECT_EQ(ActiveDocument()->GetParser(), nullptr) << "until the load has handed it over";

    m_work.EndWork();
    ASSERT_NE(ActiveDocument()->GetParser(), nullptr);
    EXPECT_TRUE(view.GetBusyState().bBusy);
    EXPECT_EQ(Utf8ReplacingInvalid(view.GetBusyState().text), "Filling the tree of a.xml");
    EXPECT_EQ(view.GetBusyState().nPercent, 0);
    EXPECT_FALSE(IsEnabled(ID_FILE_SAVE));

    m_work.RunAll();
    EXPECT_FALSE(view.GetBusyState().bBusy);
    EXPECT_EQ(ActiveTree().substr(0, ActiveTree().find('\n')), "a [caret selected]");
    EXPECT_NE(ActiveTree().find("x=1"), std::string::npos);
    EXPECT_TRUE(IsEnabled(ID_FILE_SAVE));
    EXPECT_TRUE(IsEnabled(ID_WINDOW_NEW));
    EXPECT_FALSE(ActiveDocument()->IsModified());
}

// An open that went without a DTD says so in the main window's status bar once the tree is
// filled; an open that skipped nothing leaves the idle message there.
TEST_F(OpeningTest, TheStatusBarTellsWhatAnOpenWentWithout) {
    struct Case {
        const char* name;
        std::string xml;
        const char* status;
    };
    const Case cases[] = {
        {"a missing DTD", "<!DOCTYPE a SYSTEM 'x.dtd'><a/>", "Opened without x.dtd (no such file)"},
        {"nothing skipped", "<a/>", "Ready"},
        {"a DTD on the network", "<!DOCTYPE a SYSTEM 'http://example.invalid/dtd/x.dtd'><a/>",
         "Opened without x.dtd (not a local file)"},
        {"nothing skipped after a skip", "<a/>", "Ready"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenThroughDialog(MakeFile("doc" + std::to_string(index++) + ".xml", c.xml));
        m_work.RunAll();
        m_pApp->OnIdle(0);
        EXPECT_EQ(Utf8ReplacingInvalid(Main().m_wndStatusBar.GetPaneText(0)), c.status);
        EXPECT_TRUE(m_platform.messageBox.Shown().empty());
    }
}

// The note belongs to its document: a window still opening shows none, one that finishes opening
// behind the active window does not take the status bar, and each window shows its own note when
// it comes to the front.
TEST_F(OpeningTest, EachWindowShowsItsOwnNoteWhenActive) {
    const auto status = [this] {
        m_pApp->OnIdle(0);
        return Utf8ReplacingInvalid(Main().m_wndStatusBar.GetPaneText(0));
    };
    OpenThroughDialog(MakeFile("front.xml", "<!DOCTYPE a SYSTEM 'urn:x:front.dtd'><a/>"));
    m_work.RunAll();
    CMDIChildWnd* pFront = Main().MDIGetActive();
    EXPECT_EQ(status(), "Opened without front.dtd (not a local file)");
    OpenThroughDialog(MakeFile("behind.xml", "<!DOCTYPE a SYSTEM 'urn:x:behind.dtd'><a/>"));
    CMDIChildWnd* pBehind = Main().MDIGetActive();
    ASSERT_NE(pBehind, pFront);
    EXPECT_EQ(status(), "Ready");

    // The user goes back to the first window while the second still opens.
    pFront->MDIActivate();
    EXPECT_EQ(status(), "Opened without front.dtd (not a local file)");
    m_work.RunAll();
    ASSERT_EQ(Main().MDIGetActive(), pFront);
    EXPECT_EQ(status(), "Opened without front.dtd (not a local file)");

    pBehind->MDIActivate();
    EXPECT_EQ(status(), "Opened without behind.dtd (not a local file)");
    pFront->MDIActivate();
    EXPECT_EQ(status(), "Opened without front.dtd (not a local file)");
}

TEST_F(OpeningTest, CancelAtAnyPointLeavesNoDocumentAndNoWindow) {
    const std::u16string path = MakeFile("c.xml", "<c><d/><e/></c>");
    struct Point {
        const char* name;
        std::function<void(CFakeLongWork&)> reach;
    };
    const Point points[] = {
        {"before the file is read", [](CFakeLongWork&) {}},
        {"after the read, before the model is handed over", [](CFakeLongWork& work) { work.RunWork(); }},
        {"before the fill", [](CFakeLongWork& work) { work.EndWork(); }},
    };
    for (const Point& point : points) {
        SCOPED_TRACE(point.name);
        OpenThroughDialog(path);
        point.reach(m_work);
        ASSERT_EQ(Children().size(), 1u);
        ASSERT_TRUE(OpeningView().GetBusyState().bBusy);
        OpeningView().CancelBusyWork();
        EXPECT_TRUE(Children().empty()) << "the window goes at once";
        ExpectNothingLeft();
    }
    EXPECT_TRUE(m_platform.messageBox.Shown().empty());
}

TEST_F(OpeningTest, AFileThatFailsWhenReadIsReportedThenAndLeavesNothing) {
    OpenThroughDialog(MakeFile("broken.xml", "<a><b></a>"));
    ASSERT_EQ(Children().size(), 1u);
    EXPECT_TRUE(m_platform.messageBox.Shown().empty());
    m_platform.messageBox.Answer(IDOK);
    m_work.EndWork();
    EXPECT_EQ(m_platform.messageBox.Shown().size(), 1u);
    ExpectNothingLeft();
}

// The box that reports a failed read runs events: when one of them closes the document meanwhile
// (the application ending, say), the end of the read touches nothing of it afterwards, for an
// open as for a reload.
TEST_F(OpeningTest, ADocumentClosedWhileItsFailedReadIsReportedIsLeftAlone) {
    for (const bool bReload : {false, true}) {
        SCOPED_TRACE(bReload ? "reload" : "open");
        const std::u16string path = MakeFile("f.xml", bReload ? "<a/>" : "<a><b></a>");
        OpenThroughDialog(path);
        if (bReload) {
            m_work.RunAll();
            MakeFile("f.xml", "<a><b></a>");
            ASSERT_TRUE(Command(ID_FILE_RELOAD));
        }
        const std::size_t nShown = m_platform.messageBox.Shown().size();
        m_platform.messageBox.Answer(IDOK);
        m_platform.messageBox.WhileNextBoxShows([this] {
            m_pApp->CloseAllDocuments(FALSE);
            m_pApp->OnIdle(0);  // deletes the closed document
            EXPECT_TRUE(Documents().empty());
        });
        m_work.EndWork();
        EXPECT_EQ(m_platform.messageBox.Shown().size(), nShown + 1);
        ExpectNothingLeft();
    }
}

// The recent-file list takes a file once its load has succeeded, never one that failed to load.
TEST_F(OpeningTest, OnlyFilesThatOpenedJoinTheRecentFileList) {
    OpenThroughDialog(MakeFile("broken.xml", "<a><b></a>"));
    EXPECT_TRUE(m_pApp->GetRecentFileMenuTexts().empty()) << "not while the file loads";
    m_platform.messageBox.Answer(IDOK);
    m_work.EndWork();
    ExpectNothingLeft();
    EXPECT_TRUE(m_pApp->GetRecentFileMenuTexts().empty());

    const std::u16string good = MakeFile("good.xml", "<g/>");
    OpenThroughDialog(good);
    m_work.RunAll();
    EXPECT_EQ(m_pApp->GetRecentFileMenuTexts(), std::vector<std::u16string>{u"&1 " + good});
}

TEST_F(OpeningTest, ASecondOpenOfAFileStillOpeningOpensNothingMore) {
    const std::u16string path = MakeFile("twice.xml", "<t><u/></t>");
    OpenThroughDialog(path);
    OpenThroughDialog(path);
    EXPECT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Children().size(), 1u);
    EXPECT_EQ(m_work.WaitingJobs(), 1u);
    m_work.RunAll();
    EXPECT_EQ(ActiveTree().substr(0, ActiveTree().find('\n')), "t [caret selected]");
    EXPECT_EQ(ActiveTree().find("\nt"), std::string::npos) << "filled once";
}

TEST_F(OpeningTest, CancellingTheFillOfAFurtherWindowClosesThatWindowAlone) {
    OpenThroughDialog(MakeFile("w.xml", "<w/>"));
    m_work.RunAll();
    ASSERT_TRUE(Command(ID_WINDOW_NEW));
    ASSERT_EQ(Children().size(), 2u);
    ASSERT_TRUE(OpeningView().GetBusyState().bBusy);
    OpeningView().CancelBusyWork();
    m_work.RunAll();
    m_pApp->OnIdle(0);
    EXPECT_EQ(Children().size(), 1u);
    EXPECT_EQ(Documents().size(), 1u);
    EXPECT_EQ(ActiveTree().substr(0, ActiveTree().find('\n')), "w [caret selected]");
}

}  // namespace

namespace {

TEST_F(OpeningTest, ASaveReadsTheTreeInSlicesAndWritesOffTheInterfaceThreadWhileTheWindowShowsItAndWaits) {
    const std::u16string path = MakeFile("s.xml", "<s><t/></s>");
    OpenThroughDialog(path);
    m_work.RunAll();
    CXMLTreeCtrl& tree = OpeningView().GetTreeCtrl();
    tree.SetItemText(tree.GetRootItem(), u"s=v");
    ActiveDocument()->SetModifiedFlag(TRUE);
    // Each wait as the window shows it: the tree read in slices, the model taking it in, the file
    // being written.
    struct TWait {
        std::string text;
        bool bModelAway;
    };
    std::vector<TWait> waits;
    m_work.SetWhileWaiting([&] {
        const ViewBusyState state = OpeningView().GetBusyState();
        EXPECT_TRUE(state.bBusy);
        EXPECT_FALSE(state.bCancellable);
        EXPECT_LT(state.nPercent, 100);
        EXPECT_FALSE(IsEnabled(ID_FILE_SAVE));
        OpeningView().CancelBusyWork();  // a write-back or a save cannot be cancelled
        waits.push_back({Utf8ReplacingInvalid(state.text), ActiveDocument()->GetParser() == nullptr});
    });
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_EQ(waits[0].text, "Writing the tree of s.xml");
    EXPECT_FALSE(waits[0].bModelAway) << "the tree is read on the interface thread";
    EXPECT_EQ(waits[1].text, "Writing the tree of s.xml");
    EXPECT_TRUE(waits[1].bModelAway) << "the model belongs to the write-back";
    EXPECT_EQ(waits[2].text, "Saving s.xml");
    EXPECT_TRUE(waits[2].bModelAway) << "the model belongs to the save";
    EXPECT_FALSE(OpeningView().GetBusyState().bBusy);
    EXPECT_NE(ActiveDocument()->GetParser(), nullptr);
    EXPECT_FALSE(ActiveDocument()->IsModified());
    EXPECT_NE(ReadXml(path).find("<s>v<t/></s>"), std::string::npos);
    EXPECT_EQ(Children().size(), 1u);

    // A tree the model holds already is not read again: only the file is written.
    waits.clear();
    ActiveDocument()->SetModifiedFlag(TRUE);
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].text, "Saving s.xml");
}

TEST_F(OpeningTest, ASaveWaitsForAFurtherWindowToFillBeforeTheModelChanges) {
    const std::u16string path = MakeFile("f.xml", "<f><g/></f>");
    OpenThroughDialog(path);
    m_work.RunAll();
    CTVelquinView& first = OpeningView();
    first.GetTreeCtrl().SetItemText(first.GetTreeCtrl().GetRootItem(), u"renamed");
    first.SetModified(TRUE);
    ASSERT_TRUE(Command(ID_WINDOW_NEW));
    CTVelquinView& second = OpeningView();
    ASSERT_NE(&second, &first);
    ASSERT_TRUE(second.IsBusy()) << "the further window's fill waits for its slices";

    // Whether the further window had filled its tree, at each wait that had the model away.
    std::vector<bool> filledWhileModelAway;
    m_work.SetWhileWaiting([&] {
        if (ActiveDocument()->GetParser() == nullptr) {
            filledWhileModelAway.push_back(second.GetTreeCtrl().GetCount() == first.GetTreeCtrl().GetCount());
            EXPECT_TRUE(second.IsBusy()) << "commands on the document wait in every window";
        }
    });
    first.SaveThisWindow();
    EXPECT_EQ(filledWhileModelAway, std::vector<bool>({true, true})) << "the write-back, then the save";
    EXPECT_NE(ReadXml(path).find("<renamed><g/></renamed>"), std::string::npos);
    const CTreeCtrl& tree = second.GetTreeCtrl();
    EXPECT_EQ(Utf8ReplacingInvalid(tree.GetItemText(tree.GetRootItem())), "f")
        << "the further window shows the file as opened";
    EXPECT_FALSE(second.IsBusy());
}

}  // namespace

namespace {

// File > Reload reads the file off the interface thread while the window keeps its tree, then
// fills the same window anew; neither the read nor the new fill may leave the window empty.
TEST_F(OpeningTest, AReloadReadsAndFillsTheSameWindowWithoutLeavingItEmpty) {
    const std::u16string path = MakeFile("r.xml", "<r><a/></r>");
    OpenThroughDialog(path);
    m_work.RunAll();
    CTVelquinView* pView = &OpeningView();
    MakeFile("r.xml", "<r><a/><b/></r>");
    ASSERT_TRUE(Command(ID_FILE_RELOAD));
    EXPECT_TRUE(ActiveDocument()->IsReloading());
    EXPECT_EQ(ActiveTree().substr(0, ActiveTree().find('\n')), "r [caret selected]")
        << "the old tree stays while the file is read";
    m_work.RunWork();
    m_work.EndWork();
    EXPECT_TRUE(pView->IsBusy());
    EXPECT_FALSE(pView->GetBusyState().bCancellable) << "a cancel would leave the window without a tree";
    pView->CancelBusyWork();
    m_work.RunAll();
    m_pApp->OnIdle(0);
    ASSERT_EQ(Children().size(), 1u);
    EXPECT_EQ(&OpeningView(), pView);
    EXPECT_NE(ActiveTree().find("    b\n"), std::string::npos) << ActiveTree();
}

}  // namespace
