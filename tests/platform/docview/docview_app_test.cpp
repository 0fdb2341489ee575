// Start-up, New, Open, windows, Exit and the recent-file list of the document/view framework.

#include "base/filename.h"
#include "tests/platform/docview/docview_fixture.h"

#include "platform/core/deferreddelete.h"
#include "platform/core/pathname.h"
#include "platform/docview/recentfiles.h"
#include "tests/support/menudump.h"
#include "tests/support/utf8.h"

// The file named on the command line stays unopened, since CTestApp::InitInstance overwrites the
// parsed shell command with FileNothing. The expected 500 by 400 client size is the one
// CTestMainFrame::PreCreateWindow sets.
TEST_F(DocViewTest, StartUpShowsAnEmptyMainFrameWithItsOwnMenu) {
    Start({u"-flag", u"ignored.xml"});
    EXPECT_TRUE(Main().IsWindowVisible());
    EXPECT_TRUE(Children().empty());
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(Utf8ReplacingInvalid(Main().GetWindowText()), "TestApp");
    EXPECT_EQ(Utf8ReplacingInvalid(GetMessageBoxCaption()), "TestApp");
    CRect rc;
    Main().GetClientRect(&rc);
    EXPECT_EQ(rc.Width(), 500);
    EXPECT_EQ(rc.Height(), 400);
    // With an empty recent list, the placeholder entry registered in the menu stays in place,
    // grayed.
    EXPECT_EQ(DumpPopup(u"&File"),
              "&New\\tCtrl+N [57600]\n&Open... [57601]\n-----\nRecent File [57616] (grayed)\n-----\nE&xit [57665]\n");
    EXPECT_EQ(Utf8ReplacingInvalid(Main().m_wndStatusBar.GetPaneText(0)), "Ready");
    // The count includes the separator: four command buttons and one 0 entry in the toolbar
    // resource.
    EXPECT_EQ(Main().m_wndToolBar.GetCount(), 5);
}

// A plain CWinApp is enough here, because only the parser runs. No argument at all means FileNew.
// In the second case the switch "-x" is skipped and the first file name wins, so "b.xml" is
// ignored. A lone "-" has no switch letter after it and is taken as a file name.
TEST_F(DocViewTest, CommandLineParsing) {
    struct Case {
        std::vector<std::u16string> vecArgs;
        CCommandLineInfo::ShellCommand expected;
        std::string file;
    };
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, ""},
        {{u"-x", u"a.xml", u"b.xml"}, CCommandLineInfo::FileOpen, "a.xml"},
        {{u"-"}, CCommandLineInfo::FileOpen, "-"},
    };
    for (const Case& c : cases) {
        CWinApp app;
        app.SetCommandLine(c.vecArgs);
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.m_nShellCommand, c.expected);
        EXPECT_EQ(Utf8ReplacingInvalid(info.m_strFileName), c.file);
    }
}

// The base name "Name" comes from string 129 of the template, and the number grows with each New.
TEST_F(DocViewTest, NewTwiceNamesTheDocumentsWithARunningNumber) {
    Start();
    ASSERT_TRUE(Command(ID_FILE_NEW));
    ASSERT_TRUE(Command(ID_FILE_NEW));
    ASSERT_EQ(Children().size(), 2u);
    EXPECT_EQ(Utf8ReplacingInvalid(Children()[0]->GetWindowText()), "Name1");
    EXPECT_EQ(Utf8ReplacingInvalid(Children()[1]->GetWindowText()), "Name2");
    EXPECT_EQ(Main().MDIGetActive(), Children()[1]);
    EXPECT_EQ(Utf8ReplacingInvalid(Main().GetWindowText()), "TestApp - Name2");
    // With FWS_PREFIXTITLE set the document name leads. The title is rebuilt by hand after the
    // style change, before it is compared.
    Main().ModifyStyle(0, FWS_PREFIXTITLE);
    Main().OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(Utf8ReplacingInvalid(Main().GetWindowText()), "Name2 - TestApp");
    EXPECT_EQ(CWnd::GetFocus(), Children()[1]->GetActiveView());
    EXPECT_EQ(DocViewLog(), (std::vector<std::string>{"initial update", "initial update"}));
    EXPECT_TRUE(m_host.Saw(FrameChange::ChildFrames));
    EXPECT_TRUE(m_host.Saw(FrameChange::ActiveChild));
}

TEST_F(DocViewTest, OpenAsksForAFileAndOpensEachPathOnce) {
    Start();
    const std::u16string path = MakeFile("one.xml");
    m_platform.fileDialog.ChoosePath(path);
    ASSERT_TRUE(Command(ID_FILE_OPEN));
    const FileDialogRequest& request = m_platform.fileDialog.Requests().at(0);
    EXPECT_TRUE(request.bOpen);
    // The filter and extension fields of string 129 are empty, so the dialog gets no default
    // extension and a single filter that matches everything.
    EXPECT_TRUE(request.defaultExtension.empty());
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(Utf8ReplacingInvalid(request.filters[0].patterns), "*");
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents()[0]->GetPathName(), path);
    EXPECT_EQ(Utf8ReplacingInvalid(Documents()[0]->GetTitle()), "one.xml");
    EXPECT_FALSE(Documents()[0]->IsModified());

    // The new document takes the activation away, so the check below proves that opening the same
    // path again brings the first document back to the front rather than finding it still active.
    Command(ID_FILE_NEW);
    EXPECT_EQ(m_pApp->OpenDocumentFile(path), Documents()[0]);
    EXPECT_EQ(Documents().size(), 2u);
    EXPECT_EQ(Main().GetActiveDocument(), Documents()[0]);
    // One load for two opens of the same path: "load" and the first "initial update" come from the
    // dialog, the second "initial update" from New.
    EXPECT_EQ(DocViewLog(), (std::vector<std::string>{"load", "initial update", "initial update"}));
}

// Covers two kinds of failure, a path that does not exist and one that exists but is a folder.
// Either must take back the document and child frame it may have begun, and must not enter the
// recent-file list.
TEST_F(DocViewTest, OpenThatFailsShowsAMessageAndLeavesNoWindow) {
    Start();
    std::filesystem::create_directory(m_folder / "folder");
    for (const std::u16string& path : {PathIn("missing.xml"), PathIn("folder")}) {
        // The answer is scripted before the open, because the message box comes up inside
        // OpenDocumentFile.
        m_platform.messageBox.Answer(IDOK);
        EXPECT_EQ(m_pApp->OpenDocumentFile(path), nullptr);
        ASSERT_FALSE(m_platform.messageBox.Shown().empty());
        EXPECT_EQ(m_platform.messageBox.Shown().back().text, u"Unable to open the file \"" + path + u"\".");
        EXPECT_TRUE(Children().empty());
        EXPECT_TRUE(Documents().empty());
    }
    // An idle pass lets deferred deletes finish, so a count other than zero would mean that an
    // object of the failed opens is still waiting.
    m_pApp->OnIdle(0);
    EXPECT_EQ(PendingDeferredDeletes(), 0);
    EXPECT_EQ(m_pApp->GetRecentFileList()->GetCount(), 0);
}

// While a document has two windows their titles carry ":1" and ":2", and a modified document adds
// " *" after that.
TEST_F(DocViewTest, NewWindowShowsTheSameDocumentAndClosingOneKeepsIt) {
    Start();
    Command(ID_FILE_NEW);
    CDocument* pDoc = ActiveDocument();
    pDoc->SetModifiedFlag();
    ASSERT_TRUE(Command(ID_WINDOW_NEW));
    ASSERT_EQ(Children().size(), 2u);
    EXPECT_EQ(Children()[1]->GetActiveDocument(), pDoc);
    EXPECT_EQ(pDoc->GetViews().size(), 2u);
    EXPECT_EQ(Utf8ReplacingInvalid(Children()[0]->GetWindowText()), "Name1:1 *");
    EXPECT_EQ(Utf8ReplacingInvalid(Children()[1]->GetWindowText()), "Name1:2 *");
    EXPECT_EQ(Utf8ReplacingInvalid(Main().GetWindowText()), "TestApp - Name1:2 *");

    Children()[1]->SendMessage(WM_CLOSE);  // not the last window: no question
    ASSERT_EQ(Children().size(), 1u);
    EXPECT_EQ(Documents(), std::vector<CDocument*>{pDoc});
    // With one window left the window number disappears, but the document is still modified and
    // keeps its star.
    EXPECT_EQ(Utf8ReplacingInvalid(Children()[0]->GetWindowText()), "Name1 *");
    EXPECT_EQ(Main().MDIGetActive(), Children()[0]);
}

// Each answer gets an application of its own. Cancel stops the exit and leaves the window and the
// document open, No ends without writing, and Yes saves first and then ends.
TEST_F(DocViewTest, ExitAsksForEachModifiedDocument) {
    struct Case {
        int nAnswer;
        bool bEnded;
        bool bSaved;
    };
    const Case cases[] = {{IDCANCEL, false, false}, {IDNO, true, false}, {IDYES, true, true}};
    for (const Case& c : cases) {
        Start();
        Command(ID_FILE_NEW);
        ActiveDocument()->SetModifiedFlag();
        m_platform.messageBox.Answer(c.nAnswer);
        // The document was never saved and has no path, so Yes leads to the file dialog, which
        // needs a scripted choice.
        if (c.bSaved) m_platform.fileDialog.ChoosePath(PathIn("exit.xml"));
        Command(ID_APP_EXIT);
        EXPECT_EQ(Utf8ReplacingInvalid(m_platform.messageBox.Shown().back().text), "Save changes to Name1?");
        EXPECT_EQ(m_platform.messageBox.Shown().back().nType, MB_YESNOCANCEL | MB_ICONQUESTION);
        EXPECT_EQ(m_pApp->HasEnded(), c.bEnded);
        EXPECT_EQ(Main().IsWindow(), !c.bEnded);
        EXPECT_EQ(Documents().size(), c.bEnded ? 0u : 1u);
        EXPECT_EQ(std::filesystem::exists(m_folder / "exit.xml"), c.bSaved);
        // Start builds the new application before it assigns it to m_pApp, so the old one is ended
        // here first. After Cancel it still has its frame and document open.
        m_pApp.reset();
        std::filesystem::remove(m_folder / "exit.xml");
    }
}

TEST_F(DocViewTest, RecentFilesKeepFourMostRecentFirstInTheSettings) {
    m_platform.settings.SetApplicationKey(u"Test Key", u"TestApp");
    // Written before Start, because InitInstance reads the stored list through
    // LoadStdProfileSettings.
    m_platform.settings.WriteProfileString(u"Recent File List", u"File1", PathIn("old.xml"));
    Start();
    ASSERT_EQ(m_pApp->GetRecentFileList()->GetCount(), 1);
    // The list holds four, so after these opens it reads d, c, b, a and old.xml has dropped out.
    // Save As below puts e.xml in front and pushes a.xml out.
    for (const char* name : {"a.xml", "b.xml", "c.xml", "d.xml"}) m_pApp->OpenDocumentFile(MakeFile(name));
    Command(ID_FILE_NEW);
    m_platform.fileDialog.ChoosePath(PathIn("e.xml"));
    Command(ID_FILE_SAVE_AS);

    const ISettingsStore& settings = m_platform.settings;
    std::vector<std::string> vecStored;
    for (const char16_t* entry : {u"File1", u"File2", u"File3", u"File4", u"File5"}) {
        vecStored.push_back(Utf8ReplacingInvalid(FileNamePart(settings.GetProfileString(u"Recent File List", entry))));
    }
    EXPECT_EQ(vecStored, (std::vector<std::string>{"e.xml", "d.xml", "c.xml", "b.xml", ""}));
    const std::string file = DumpPopup(u"&File");
    // The menu numbers the entries from 1, and their command IDs count up from ID_FILE_MRU_FILE1,
    // which is 57616.
    const std::string recent = "&1 " + Utf8ReplacingInvalid(PathIn("e.xml")) + " [57616]\n&2 " +
                               Utf8ReplacingInvalid(PathIn("d.xml")) + " [57617]\n";
    EXPECT_NE(file.find(recent), std::string::npos) << file;
}

TEST_F(DocViewTest, ARecentFileThatFailsToOpenLeavesTheList) {
    Start();
    const std::u16string gone = MakeFile("gone.xml");
    const std::u16string kept = MakeFile("kept.xml");
    m_pApp->OpenDocumentFile(gone);
    m_pApp->OpenDocumentFile(kept);
    // Closing everything first means that the checks on Documents() see only what the recent-file
    // commands open.
    m_pApp->CloseAllDocuments(FALSE);
    std::filesystem::remove(m_folder / "gone.xml");
    m_platform.messageBox.Answer(IDOK);
    // kept.xml was opened last and stands first, so index 1 is the deleted file. The command
    // counts as run even though the open fails.
    ASSERT_TRUE(Command(ID_FILE_MRU_FILE1 + 1));
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(m_pApp->GetRecentFileList()->GetCount(), 1);
    EXPECT_EQ((*m_pApp->GetRecentFileList())[0], kept);
    EXPECT_TRUE(m_platform.settings.GetProfileString(u"Recent File List", u"File2").empty());
    EXPECT_FALSE(Command(ID_FILE_MRU_FILE1 + 1));  // no second entry: disabled
    EXPECT_TRUE(Command(ID_FILE_MRU_FILE1));
    EXPECT_EQ(Documents().size(), 1u);
}

// The list holds two entries. The third Add names the same file as the first once "/./" is
// resolved, so it moves that entry to the front instead of adding one, and the empty path is
// ignored. An ampersand is doubled in the menu text, where a single one would mark a mnemonic.
TEST(RecentFileList, AddMovesToTheFrontAndMenuTextsDoubleAmpersands) {
    CRecentFileList list(u"Recent File List", u"File", 2);
    list.Add(u"/x/a&b.xml");
    list.Add(u"/x/c.xml");
    list.Add(u"/x/./a&b.xml");
    list.Add(u"");
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(Utf8ReplacingInvalid(list.GetMenuTexts()[0]), "&1 /x/a&&b.xml");
    EXPECT_EQ(Utf8ReplacingInvalid(list.GetMenuTexts()[1]), "&2 /x/c.xml");
    list.Add(u"/x/d.xml");
    // Adding d.xml moves a&b.xml to index 1 and drops c.xml. An index past the end answers an
    // empty string.
    EXPECT_EQ(Utf8ReplacingInvalid(list[1]), "/x/a&b.xml");
    EXPECT_TRUE(list[5].empty());
}
