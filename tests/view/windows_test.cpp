// Two windows on one document: each window's tree is its own working copy, a save writes only the
// saving window's tree (and says so when another window holds unsaved edits), and closing a window
// whose edits no save has written asks before they go.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "platform/docview/mdichild.h"
#include "platform/docview/mdiframe.h"

namespace {

constexpr char kDocument[] = "<r><a/></r>";
constexpr char kOnlyThisWindow[] = "Only this window's tree is saved: the changes in w.xml:2 are not included.";
constexpr char kOnlyThisWindowFromSecond[] =
    "Only this window's tree is saved: the changes in w.xml:1 are not included.";
constexpr char kSaveChanges[] = "Save changes to w.xml?";
// The file after a save of the second window, whose document element was renamed "second".
constexpr char kSecond[] = "<second><a/></second>";

}  // namespace

class WindowsTest : public ViewTest {
protected:
    void SetUp() override {
        ASSERT_NE(Open(kDocument, "w.xml"), nullptr);
        ASSERT_TRUE(Command(ID_WINDOW_NEW));
        ASSERT_EQ(Doc()->GetViews().size(), 2u);
    }
    CMDIFrameWnd& Main() const { return *dynamic_cast<CMDIFrameWnd*>(m_pApp->m_pMainWnd); }
    CMDIChildWnd* Window(int n) const {
        const std::vector<CMDIChildWnd*> vecChildren = Main().GetMDIChildren();
        return n <= static_cast<int>(vecChildren.size()) ? vecChildren[static_cast<std::size_t>(n - 1)] : nullptr;
    }
    void Activate(int n) { Main().MDIActivate(Window(n)); }
    // Renames the document element in window n, as a user does with F2.
    void RenameRoot(int n, const std::u16string& label) {
        Activate(n);
        Select(Tree().GetRootItem());
        Key(VK_F2);
        TypeAndConfirm(label);
    }
    void Close(int n) {
        Window(n)->SendMessage(WM_CLOSE);
        m_pApp->OnIdle(0);
    }
    std::string Saved() const { return FileXml(PathIn("w.xml")); }
};

struct CloseCase {
    int nAnswer;
    std::size_t nWindowsAfter;
    const char* pszFile;
};

class CloseAnswerTest : public WindowsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseAnswerTest, ClosingAWindowWithUnsavedEditsAsks) {
    RenameRoot(2, u"second");
    m_platform.messageBox.Answer(GetParam().nAnswer);
    Close(2);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{kSaveChanges});
    EXPECT_EQ(Main().GetMDIChildren().size(), GetParam().nWindowsAfter);
    EXPECT_EQ(Saved(), GetParam().pszFile);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseAnswerTest,
                         ::testing::Values(CloseCase{IDYES, 1, kSecond}, CloseCase{IDNO, 1, "<r><a/></r>"},
                                           CloseCase{IDCANCEL, 2, "<r><a/></r>"}));

// The document hands out its tree views in the order of its windows, and a closed window's view
// leaves the list with it.
TEST_F(WindowsTest, TheDocumentsTreeViewsFollowItsWindows) {
    CXMLDocument* pDoc = Doc();
    const auto treeViewsAsViews = [pDoc] {
        return std::vector<CView*>(pDoc->GetTreeViews().begin(), pDoc->GetTreeViews().end());
    };
    EXPECT_EQ(treeViewsAsViews(), pDoc->GetViews());
    EXPECT_EQ(pDoc->TreeViewIn(Window(2)), pDoc->GetTreeViews()[1]);
    Close(1);
    ASSERT_EQ(pDoc->GetTreeViews().size(), 1u);
    EXPECT_EQ(treeViewsAsViews(), pDoc->GetViews());
    EXPECT_EQ(pDoc->TreeViewIn(Window(1)), pDoc->GetTreeViews()[0]);
}

TEST_F(WindowsTest, ClosingAWindowWithoutUnsavedEditsAsksNothing) {
    RenameRoot(1, u"first");
    Close(2);
    EXPECT_TRUE(TakeMessages().empty());
    ASSERT_EQ(Main().GetMDIChildren().size(), 1u);
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetRootItem())), "first");
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(WindowsTest, ASaveSaysThatAnotherWindowsEditsAreNotIncluded) {
    RenameRoot(2, u"second");
    Activate(1);
    m_platform.messageBox.Answer(IDOK);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{kOnlyThisWindow});
    EXPECT_EQ(Saved(), "<r><a/></r>");
    EXPECT_TRUE(Doc()->IsModified()) << "the second window's edits are still unsaved";

    // They stay that window's until it is closed, which asks; Yes writes its tree.
    m_platform.messageBox.Answer(IDYES);
    Close(2);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{kSaveChanges});
    EXPECT_EQ(Saved(), kSecond);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(WindowsTest, CancelAtThatMessageSavesNothing) {
    RenameRoot(1, u"first");
    RenameRoot(2, u"second");
    Activate(1);
    m_platform.messageBox.Answer(IDCANCEL);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{kOnlyThisWindow});
    EXPECT_EQ(Saved(), "<r><a/></r>");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetRootItem())), "first");
}

TEST_F(WindowsTest, ASaveFromTheOnlyEditedWindowSaysNothing) {
    RenameRoot(2, u"second");
    Command(ID_FILE_SAVE);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Saved(), kSecond);
    EXPECT_FALSE(Doc()->IsModified());
    // Closing a window changes nothing: the other window's close asks nothing either.
    Close(1);
    EXPECT_FALSE(Doc()->IsModified());
    Close(1);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_TRUE(Documents().empty());
    EXPECT_EQ(Saved(), kSecond);
}

TEST_F(WindowsTest, ClosingTheDocumentSavesTheTreeOfTheOnlyEditedWindow) {
    RenameRoot(2, u"second");
    Activate(1);
    m_platform.messageBox.Answer(IDYES);
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{kSaveChanges});
    EXPECT_EQ(Saved(), kSecond);
    EXPECT_TRUE(Documents().empty());
}

TEST_F(WindowsTest, ClosingTheDocumentAsksOnceAndSaysWhichEditsAreLeftOut) {
    RenameRoot(1, u"first");
    RenameRoot(2, u"second");
    m_platform.messageBox.Answer(IDYES);
    m_platform.messageBox.Answer(IDOK);
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{kSaveChanges, kOnlyThisWindowFromSecond}));
    EXPECT_EQ(Saved(), kSecond);
    EXPECT_TRUE(Documents().empty());
}

// A window's unsaved edits are its steps since that window was opened or last saved: undoing them
// withdraws them, and another window's save leaves them as they are.
TEST_F(WindowsTest, UndoneEditsAreNoLongerUnsavedAndAnotherWindowsSaveKeepsThemUnsaved) {
    RenameRoot(2, u"second");
    Activate(2);
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_FALSE(Doc()->IsModified());
    Close(2);
    EXPECT_TRUE(TakeMessages().empty()) << "nothing left to ask about";

    ASSERT_TRUE(Command(ID_WINDOW_NEW));
    RenameRoot(1, u"first");
    RenameRoot(2, u"second");
    Activate(1);
    m_platform.messageBox.Answer(IDOK);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{kOnlyThisWindow});
    EXPECT_EQ(Saved(), "<first><a/></first>");
    EXPECT_TRUE(Doc()->IsModified()) << "the second window's edit is still unsaved";
    Activate(2);
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_FALSE(Doc()->IsModified()) << "the second window is back where it was opened";
    Close(2);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Saved(), "<first><a/></first>");
}

// A save of one window takes an element out of the document; the other window, which holds an
// edit of its own, still has it, and its save (once the user agrees to take the first save back)
// brings it back with the comment before it.
TEST_F(WindowsTest, AnElementDeletedByOneWindowsSaveComesBackWithTheOthers) {
    const std::string file = "<r>\n  <!--note-->\n  <a/>\n</r>";
    ASSERT_NE(Open(file, "c.xml"), nullptr);
    ASSERT_TRUE(Command(ID_WINDOW_NEW));
    CMDIChildWnd* pFirst = Main().GetMDIChildren()[2];
    CMDIChildWnd* pSecond = Main().GetMDIChildren()[3];
    Main().MDIActivate(pFirst);
    Select(Item("a"));
    Key(VK_F2);
    TypeAndConfirm(u"b");
    Main().MDIActivate(pSecond);
    m_platform.messageBox.Answer(IDYES);
    Select(Item("a"));
    Key(VK_DELETE);
    m_platform.messageBox.Answer(IDOK);
    Command(ID_FILE_SAVE);
    // The line break left by the element would read back as the text of r.
    EXPECT_EQ(FileBytes(PathIn("c.xml")), "<r></r>");
    Main().MDIActivate(pFirst);
    m_platform.messageBox.Answer(IDOK);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(TakeMessages().back(),
              "Saving this window undoes the changes saved from c.xml:2 since this window was opened.");
    EXPECT_EQ(FileBytes(PathIn("c.xml")), "<r>\n  <!--note-->\n  <b/>\n</r>");
}

// Sequences of edits, saves and closes in two windows, and what the file, each window's tree and
// each window's caption hold after them: a window without edits of its own follows the saves of
// the other, a window with edits keeps them and its save names the save it takes back, and the
// " *" marks stand exactly while some window holds an edit the file lacks.
TEST_F(WindowsTest, TwoWindowsNeverUndoEachOthersSavesSilently) {
    struct Step {
        char op;  // 'r': rename the document element, 'c': rename the child a, 's': save, 'x': close
        int nWindow;
        std::u16string label;
        std::vector<int> answers;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> messages;
        const char* pszFile;
        std::vector<std::string> trees;     // each window's tree, as its document element and child
        std::vector<std::string> captions;  // each window's caption
    };
    const std::string kUndoes1 =
        "Saving this window undoes the changes saved from w.xml:1 since this window was opened.";
    const Case cases[] = {
        {"the other window follows a save",
         {{'r', 1, u"first", {}}, {'s', 1, u"", {}}},
         {},
         "<first><a/></first>",
         {"first a", "first a"},
         {"w.xml:1", "w.xml:2"}},
        {"both edit, both save, the second agrees to take the first back",
         {{'c', 2, u"b", {}}, {'r', 1, u"first", {}}, {'s', 1, u"", {IDOK}}, {'s', 2, u"", {IDOK}}},
         {kOnlyThisWindow, kUndoes1},
         "<r><b/></r>",
         {"r b", "r b"},
         {"w.xml:1", "w.xml:2"}},
        {"both edit, both save, the second declines",
         {{'c', 2, u"b", {}}, {'r', 1, u"first", {}}, {'s', 1, u"", {IDOK}}, {'s', 2, u"", {IDCANCEL}}},
         {kOnlyThisWindow, kUndoes1},
         "<first><a/></first>",
         {"first a", "r b"},
         {"w.xml:1 *", "w.xml:2 *"}},
        {"closing the edited window with No leaves no mark",
         {{'r', 2, u"second", {}}, {'x', 2, u"", {IDNO}}},
         {kSaveChanges},
         kDocument,
         {"r a"},
         {"w.xml"}},
    };
    Doc()->OnCloseDocument();  // each case opens its own
    m_pApp->OnIdle(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(kDocument, "w.xml"), nullptr);
        ASSERT_TRUE(Command(ID_WINDOW_NEW));
        TakeMessages();
        for (const Step& step : c.steps) {
            for (int nAnswer : step.answers) m_platform.messageBox.Answer(nAnswer);
            Activate(step.nWindow);
            if (step.op == 'r') {
                RenameRoot(step.nWindow, step.label);
            } else if (step.op == 'c') {
                Select(Item("a"));
                Key(VK_F2);
                TypeAndConfirm(step.label);
            } else if (step.op == 's') {
                Command(ID_FILE_SAVE);
            } else {
                Close(step.nWindow);
            }
        }
        EXPECT_EQ(TakeMessages(), c.messages);
        EXPECT_EQ(Saved(), c.pszFile);
        std::vector<std::string> trees;
        std::vector<std::string> captions;
        for (int n = 1; Window(n); ++n) {
            Activate(n);
            const HTREEITEM hRoot = Tree().GetRootItem();
            const HTREEITEM hKids = Tree().GetNextSiblingItem(Tree().GetChildItem(hRoot));
            trees.push_back(Utf8ReplacingInvalid(Tree().GetItemText(hRoot)) + " " +
                            Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetChildItem(hKids))));
            captions.push_back(Utf8ReplacingInvalid(Window(n)->GetWindowText()));
        }
        EXPECT_EQ(trees, c.trees);
        EXPECT_EQ(captions, c.captions);
        Doc()->SetModifiedFlag(FALSE);
        Doc()->OnCloseDocument();
        m_pApp->OnIdle(0);
    }
}
