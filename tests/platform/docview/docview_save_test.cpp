// Save, Save As and the save-before-close question of the document/view framework.
#include "tests/platform/docview/docview_fixture.h"

#include "tests/support/utf8.h"

using Log = std::vector<std::string>;

TEST_F(DocViewTest, SaveUsesThePathItHasAndAsksOnlyWithoutOne) {
    Start();
    const std::u16string opened = MakeFile("opened.xml");
    m_pApp->OpenDocumentFile(opened);
    ActiveDocument()->SetModifiedFlag();
    DocViewLog().clear();
    ASSERT_TRUE(Command(ID_FILE_SAVE));  // no dialog: the document has a path
    EXPECT_EQ(ReadFile(opened), "saved");
    EXPECT_FALSE(ActiveDocument()->IsModified());
    EXPECT_EQ(DocViewLog(), (Log{"view prepares save", "store"}));

    Command(ID_FILE_NEW);
    m_platform.fileDialog.ChoosePath(PathIn("new.xml"));
    Command(ID_FILE_SAVE);
    const FileDialogRequest& request = m_platform.fileDialog.Requests().at(0);
    EXPECT_FALSE(request.bOpen);
    EXPECT_EQ(Utf8ReplacingInvalid(request.initialFileName), "Name1");
    EXPECT_TRUE(request.defaultExtension.empty());
    EXPECT_EQ(ReadFile(PathIn("new.xml")), "saved");
    EXPECT_EQ(ActiveDocument()->GetPathName(), PathIn("new.xml"));
    EXPECT_EQ(Utf8ReplacingInvalid(Main().MDIGetActive()->GetWindowText()), "new.xml");
}

TEST_F(DocViewTest, SaveAsAlwaysAsksAndCancelWritesNothing) {
    Start();
    const std::u16string opened = MakeFile("opened.xml", "original");
    m_pApp->OpenDocumentFile(opened);
    ActiveDocument()->SetModifiedFlag();

    // Storing writes "saved", so finding "original" in the file after the cancel proves that it
    // was not touched. The modified flag has to survive as well, or the later question about
    // changes would be lost.
    m_platform.fileDialog.Cancel();
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(ReadFile(opened), "original");
    EXPECT_TRUE(ActiveDocument()->IsModified());

    m_platform.fileDialog.ChoosePath(PathIn("copy.xml"));
    Command(ID_FILE_SAVE_AS);
    // The document moves to the new path and the file it came from keeps its old content.
    EXPECT_EQ(ReadFile(opened), "original");
    EXPECT_EQ(ReadFile(PathIn("copy.xml")), "saved");
    EXPECT_EQ(ActiveDocument()->GetPathName(), PathIn("copy.xml"));
    // Both commands asked, the cancelled one included, although the document had a path the whole
    // time.
    EXPECT_EQ(m_platform.fileDialog.Requests().size(), 2u);
}

TEST_F(DocViewTest, AFailedSaveReportsItAndKeepsTheDocumentModified) {
    Start();
    Command(ID_FILE_NEW);
    ActiveDocument()->SetModifiedFlag();
    std::filesystem::create_directory(m_folder / "folder");
    m_platform.fileDialog.ChoosePath(PathIn("folder"));
    m_platform.messageBox.Answer(IDOK);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(m_platform.messageBox.Shown().at(0).text, u"Unable to save the file \"" + PathIn("folder") + u"\".");
    EXPECT_TRUE(ActiveDocument()->IsModified());
    EXPECT_EQ(Utf8ReplacingInvalid(ActiveDocument()->GetTitle()), "Name1");
}

TEST_F(DocViewTest, ClosingAModifiedDocumentAsksYesNoCancel) {
    struct Case {
        const char* name;
        int nAnswer;
        bool bByWindow;  // the child window's close box instead of File Close
        bool bClosed;
        Log log;
    };
    const Case cases[] = {
        {"yes", IDYES, false, true, {"view prepares save", "store"}},
        {"no", IDNO, false, true, {}},
        {"cancel", IDCANCEL, false, false, {}},
        {"yes by window", IDYES, true, true, {"view prepares save", "store"}},
        {"cancel by window", IDCANCEL, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        const std::u16string path = MakeFile("doc.xml", "original");
        m_pApp->OpenDocumentFile(path);
        ActiveDocument()->SetModifiedFlag();
        DocViewLog().clear();
        m_platform.messageBox.Answer(c.nAnswer);
        if (c.bByWindow) {
            Children().at(0)->SendMessage(WM_CLOSE);
        } else {
            Command(ID_FILE_CLOSE);
        }
        EXPECT_EQ(Utf8ReplacingInvalid(m_platform.messageBox.Shown().back().text), "Save changes to doc.xml?");
        EXPECT_EQ(Documents().empty(), c.bClosed);
        EXPECT_EQ(Children().empty(), c.bClosed);
        EXPECT_EQ(DocViewLog(), c.log);
        m_pApp.reset();
    }
}

TEST_F(DocViewTest, ClosingAnUnmodifiedDocumentAsksNothing) {
    Start();
    Command(ID_FILE_NEW);
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(m_platform.messageBox.Shown().empty());
    EXPECT_EQ(Main().MDIGetActive(), nullptr);
    EXPECT_EQ(Utf8ReplacingInvalid(Main().GetWindowText()), "TestApp");
}

TEST_F(DocViewTest, DocumentStringFields) {
    CTestApp app;
    CTestTemplate docTemplate;
    struct Case {
        CDocTemplate::DocStringIndex index;
        BOOL bFound;
        std::string text;
    };
    const Case cases[] = {{CDocTemplate::windowTitle, FALSE, ""},
                          {CDocTemplate::docName, TRUE, "Name"},
                          {CDocTemplate::filterExt, FALSE, ""},
                          {CDocTemplate::regFileTypeId, TRUE, "Test.Document"},
                          {CDocTemplate::regFileTypeName, TRUE, "Test.Document"}};
    for (const Case& c : cases) {
        std::u16string text = u"stale";
        EXPECT_EQ(docTemplate.GetDocString(text, c.index), c.bFound);
        EXPECT_EQ(Utf8ReplacingInvalid(text), c.text);
    }
}
