// Documents and their windows in the running editor: New, Open, Save, Save As, Close and Exit with
// the save question, New Window, and where Ctrl+S goes.
#include "tests/app/appfixture.h"

#include "platform/core/messagebox.h"
#include "tests/support/treedump.h"
#include "tests/support/utf8.h"
#include "view/xmlitemrole.h"

namespace {

// The first child element item of the document element (under "Child Nodes ...").
HTREEITEM FirstChildElement(const CTreeCtrl& tree) {
    // The attribute group is the root item's first child and the child group its next sibling, so
    // the walk goes down, across and down again; for <r><b/><a/></r> it ends at b. A null from one
    // step is passed on, so an empty tree or an element without children gives nullptr.
    const HTREEITEM hRoot = tree.GetRootItem();
    const HTREEITEM hAttributes = hRoot ? tree.GetChildItem(hRoot) : nullptr;
    const HTREEITEM hChildNodes = hAttributes ? tree.GetNextSiblingItem(hAttributes) : nullptr;
    return hChildNodes ? tree.GetChildItem(hChildNodes) : nullptr;
}

}  // namespace

TEST_F(AppTest, NewNamesDocumentsWithARunningNumberAndSwitchesTheMenu) {
    Start();
    ASSERT_TRUE(Command(ID_FILE_NEW));
    ASSERT_TRUE(Command(ID_FILE_NEW));
    // Stops the test here if a window is absent, as the indexing below would run past the end of
    // the list.
    ASSERT_EQ(Children().size(), 2u);
    EXPECT_EQ(Utf8ReplacingInvalid(Children()[0]->GetWindowText()), "TVelquin1");
    EXPECT_EQ(Utf8ReplacingInvalid(Children()[1]->GetWindowText()), "TVelquin2");
    EXPECT_EQ(Utf8ReplacingInvalid(Main().GetWindowText()), "TVelquin - TVelquin2");
    EXPECT_EQ(ActiveTree(), "");  // a new document has no root element
    std::u16string fileTitle;
    // Positions count from zero, so this is the seventh entry. The menu shown without documents
    // has three, so finding a title here proves that the menu was switched.
    Main().GetMenu()->GetMenuString(6, fileTitle, MF_BYPOSITION);
    EXPECT_EQ(Utf8ReplacingInvalid(fileTitle), "More");

    Command(ID_FILE_CLOSE);
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(Children().empty());
    EXPECT_EQ(Main().GetMenu()->GetMenuItemCount(), 3);  // menu 128 again
    EXPECT_EQ(Utf8ReplacingInvalid(Main().GetWindowText()), "TVelquin");
}

TEST_F(AppTest, OpenAsksForAFileAndShowsItAsATree) {
    Start();
    OpenThroughDialog(MakeFile("a.xml", "<root id=\"7\"><child/></root>"));
    // The opening went through exactly one dialog; the reference taken next needs that entry to
    // exist.
    ASSERT_EQ(m_platform.fileDialog.Requests().size(), 1u);
    const FileDialogRequest& request = m_platform.fileDialog.Requests()[0];
    EXPECT_TRUE(request.bOpen);
    EXPECT_TRUE(request.defaultExtension.empty());
    ASSERT_EQ(request.filters.size(), 2u);  // XML files, then all files
    EXPECT_EQ(Utf8ReplacingInvalid(request.filters[1].patterns), "*");
    ASSERT_NE(ActiveDocument(), nullptr);
    EXPECT_EQ(Utf8ReplacingInvalid(ActiveDocument()->GetTitle()), "a.xml");
    // The dump has one line per item, so cutting it at the first newline leaves the root's line,
    // which also tells that opening puts the caret there.
    EXPECT_EQ(ActiveTree().substr(0, ActiveTree().find('\n')), "root [caret selected]");
    EXPECT_NE(ActiveTree().find("id=7"), std::string::npos);
}

TEST_F(AppTest, FilesThatCannotBeReadLeaveNoWindow) {
    struct Case {
        const char* name;
        const char* content;
        const char* message;
    };
    // Both messages name the file without its folder. In <a><b></a> the closing tag's name is the
    // ninth character, after three of <a>, three of <b> and the two of </, hence column 9.
    const Case cases[] = {{"empty.xml", "", "Sorry, unable to open file\n\nempty.xml\nfile is empty"},
                          {"broken.xml", "<a><b></a>",
                           "Sorry, unable to open file\n\nbroken.xml\nline 1, column 9: expected end of tag 'b'"}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box comes up inside the open itself, so its answer has to be waiting before the
        // dialog is driven.
        m_platform.messageBox.Answer(IDOK);
        OpenThroughDialog(MakeFile(c.name, c.content));
        EXPECT_TRUE(Children().empty());
        EXPECT_TRUE(Documents().empty());
        ASSERT_FALSE(m_platform.messageBox.Shown().empty());
        // The list of shown boxes keeps growing over the cases, so the last entry is the one that
        // belongs to this case.
        EXPECT_EQ(Utf8ReplacingInvalid(m_platform.messageBox.Shown().back().text), c.message);
    }
}

TEST_F(AppTest, SaveAsWritesTheTreeIntoTheNewFile) {
    Start();
    OpenThroughDialog(MakeFile("a.xml", "<root><child/></root>"));
    CTreeCtrl& tree = ActiveView()->GetTreeCtrl();
    // Only the tree item is changed, not the parsed model, so the new name can reach the file only
    // if the save reads the tree back.
    tree.SetItemText(tree.GetRootItem(), u"renamed");
    const std::u16string target = PathIn("b.xml");
    m_platform.fileDialog.ChoosePath(target);
    ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
    // The first request came from opening a.xml; the last one is that of Save As.
    EXPECT_FALSE(m_platform.fileDialog.Requests().back().bOpen);
    EXPECT_NE(ReadXml(target).find("<renamed><child/></renamed>"), std::string::npos);
    EXPECT_EQ(Utf8ReplacingInvalid(ActiveDocument()->GetTitle()), "b.xml");
    EXPECT_FALSE(ActiveDocument()->IsModified());
    // Save As moves the document to the new path and must leave the file it came from as it was.
    EXPECT_EQ(ReadFile(PathIn("a.xml")), "<root><child/></root>");
}

TEST_F(AppTest, NewThenSaveAsReportsTheFailureAndWritesNothing) {
    Start();
    Command(ID_FILE_NEW);
    // The empty tree has no document element to write back: the save stops before a name is asked.
    m_platform.messageBox.Answer(IDOK);
    // One answer for each box: the first tells that there is no root, the second that the save
    // failed.
    m_platform.messageBox.Answer(IDOK);
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(m_platform.messageBox.ShownTexts(),
              (std::vector<std::string>{"Root  not Added", "Sorry, unable to save file"}));
    EXPECT_TRUE(m_platform.fileDialog.Requests().empty());
    EXPECT_EQ(Utf8ReplacingInvalid(ActiveDocument()->GetTitle()), "TVelquin1");
    EXPECT_TRUE(ActiveDocument()->GetPathName().empty());
}

TEST_F(AppTest, CtrlSSavesWhereverTheFocusIs) {
    Start();
    // The children are out of alphabetical order on purpose, so that a sort set off by the wrong
    // key shows up as a before b.
    const std::u16string path = MakeFile("s.xml", "<r><b/><a/></r>");
    OpenThroughDialog(path);
    // A key that reaches the view window itself passes its PreTranslateMessage and meets the main
    // frame's accelerators: Ctrl+S saves.
    CTVelquinView* pView = ActiveView();
    EXPECT_TRUE(PressKey(pView, 'S', {VK_CONTROL}));
    EXPECT_NE(ReadXml(path).find("<r><b/><a/></r>"), std::string::npos);

    // In the tree Ctrl+S saves too, and leaves the order as it is; the change another program
    // made to the file meanwhile is overwritten once the user agrees.
    MakeFile("s.xml", "unchanged");
    // Answers the question about the file changed on disk. The key press below runs the whole
    // save, so the answer must be queued before it.
    m_platform.messageBox.Answer(IDYES);
    CXMLTreeCtrl& tree = pView->GetTreeCtrl();
    // With the caret on b, the level to be sorted further down is that of b and a, not that of the
    // root.
    tree.SelectItem(FirstChildElement(tree));
    tree.SetFocus();
    EXPECT_TRUE(PressKey(&tree, 'S', {VK_CONTROL}));
    EXPECT_NE(ReadXml(path).find("<r><b/><a/></r>"), std::string::npos);
    EXPECT_EQ(Utf8ReplacingInvalid(tree.GetItemText(FirstChildElement(tree))), "b");
    EXPECT_FALSE(ActiveDocument()->IsModified());

    // Ctrl+Shift+S still sorts in the tree, and the next save writes the new order.
    EXPECT_TRUE(PressKey(&tree, 'S', {VK_CONTROL, VK_SHIFT}));
    // Looked up again after the sort, because the item that was first before may now stand second.
    const HTREEITEM hFirst = FirstChildElement(tree);
    EXPECT_EQ(Utf8ReplacingInvalid(tree.GetItemText(hFirst)), "a");
    EXPECT_EQ(Utf8ReplacingInvalid(tree.GetItemText(tree.GetNextSiblingItem(hFirst))), "b");
    EXPECT_TRUE(ActiveDocument()->IsModified());
    // No answer is queued this time: the test has not touched the file since the last save, so
    // there is no foreign change to ask about.
    EXPECT_TRUE(PressKey(&tree, 'S', {VK_CONTROL}));
    EXPECT_NE(ReadXml(path).find("<r><a/><b/></r>"), std::string::npos);
}

TEST_F(AppTest, ClosingAModifiedDocumentAsksAndSavesTheTree) {
    Start();
    const std::u16string path = MakeFile("c.xml", "<root/>");
    OpenThroughDialog(path);
    CTreeCtrl& tree = ActiveView()->GetTreeCtrl();
    tree.SetItemText(tree.GetRootItem(), u"edited");
    // Set by hand, so that the question on closing does not hang on whether SetItemText marks the
    // document.
    ActiveDocument()->SetModifiedFlag(TRUE);
    m_platform.messageBox.Answer(IDYES);
    Command(ID_FILE_CLOSE);
    // Comparing the whole list also shows that no second box, such as a failed save, followed the
    // question.
    EXPECT_EQ(m_platform.messageBox.ShownTexts(), (std::vector<std::string>{"Save changes to c.xml?"}));
    EXPECT_TRUE(Documents().empty());
    EXPECT_NE(ReadXml(path).find("<edited/>"), std::string::npos);
}

TEST_F(AppTest, ExitAsksForEveryModifiedDocumentAndCancelKeepsEverything) {
    Start();
    OpenThroughDialog(MakeFile("one.xml", "<one/>"));
    ActiveDocument()->SetModifiedFlag(TRUE);
    OpenThroughDialog(MakeFile("two.xml", "<two/>"));
    ActiveDocument()->SetModifiedFlag(TRUE);

    // No for one.xml, then Cancel for two.xml: the exit is called off after the first document has
    // already been answered for.
    m_platform.messageBox.Answer(IDNO);
    m_platform.messageBox.Answer(IDCANCEL);
    Command(ID_APP_EXIT);
    // Both are still open, so the No for one.xml closed nothing: the questions are all asked
    // before the first document is closed.
    EXPECT_EQ(Documents().size(), 2u);
    EXPECT_FALSE(m_pApp->HasEnded());

    // The earlier No is not remembered. The second exit asks about both again, which makes four
    // questions in the list below.
    m_platform.messageBox.Answer(IDNO);
    m_platform.messageBox.Answer(IDNO);
    Command(ID_APP_EXIT);
    EXPECT_EQ(m_platform.messageBox.ShownTexts(),
              (std::vector<std::string>{"Save changes to one.xml?", "Save changes to two.xml?",
                                        "Save changes to one.xml?", "Save changes to two.xml?"}));
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(m_pApp->HasEnded());
    EXPECT_FALSE(Main().IsWindow());
    EXPECT_EQ(ReadFile(PathIn("one.xml")), "<one/>");
}

TEST_F(AppTest, NewWindowShowsAnIndependentWorkingCopy) {
    Start();
    OpenThroughDialog(MakeFile("w.xml", "<root><child/></root>"));
    CTVelquinView* pFirst = ActiveView();
    ASSERT_TRUE(Command(ID_WINDOW_NEW));
    ASSERT_EQ(Children().size(), 2u);
    CTVelquinView* pSecond = ActiveView();
    ASSERT_NE(pFirst, pSecond);
    // The number after the colon appears while a document has more than one window; the last check
    // of this test sees it gone again.
    EXPECT_EQ(Utf8ReplacingInvalid(Children()[0]->GetWindowText()), "w.xml:1");
    EXPECT_EQ(Utf8ReplacingInvalid(Children()[1]->GetWindowText()), "w.xml:2");
    // Taken before the edit in the second window, so that comparing with it afterwards shows
    // whether the edit leaked into the first tree.
    const std::string before = DumpTree(pFirst->GetTreeCtrl());
    EXPECT_EQ(DumpTree(pSecond->GetTreeCtrl()).substr(0, 4), "root");
    pSecond->GetTreeCtrl().SetItemText(pSecond->GetTreeCtrl().GetRootItem(), u"other");
    EXPECT_EQ(DumpTree(pFirst->GetTreeCtrl()), before);

    // Closing one of the two windows asks nothing and leaves the document open; no window holds
    // an edit the file lacks, so the one left is not marked modified.
    ActiveDocument()->SetModifiedFlag(TRUE);
    Children()[1]->SendMessage(WM_CLOSE);
    // Lets the work put off to idle time run before the windows and captions are checked.
    m_pApp->OnIdle(0);
    EXPECT_TRUE(m_platform.messageBox.Shown().empty());
    ASSERT_EQ(Children().size(), 1u);
    EXPECT_EQ(Documents().size(), 1u);
    // An exact match covers two things: the window number is dropped, and there is no " *", which
    // a caption carries for a modified document.
    EXPECT_EQ(Utf8ReplacingInvalid(Children()[0]->GetWindowText()), "w.xml");
}

TEST_F(AppTest, OpenAndSaveAsOfferXmlFilesThenAllFilesAndANewDocumentIsProposedAsXml) {
    Start();
    // The cancelled dialog still leaves its request on record, which is all this test needs from
    // it.
    m_platform.fileDialog.Cancel();
    Command(ID_FILE_OPEN);
    Command(ID_FILE_NEW);
    CTreeCtrl& tree = ActiveView()->GetTreeCtrl();
    // A new document's tree is empty, and Save As would stop with an error before asking for a
    // name. A root with its groups gets it as far as the dialog.
    const HTREEITEM hRoot = tree.InsertItem(u"r", TVI_ROOT, TVI_LAST);
    InsertElementGroups(tree, hRoot);
    m_platform.fileDialog.Cancel();
    Command(ID_FILE_SAVE_AS);

    const std::vector<FileDialogRequest>& vecRequests = m_platform.fileDialog.Requests();
    // Requests are kept in the order made: index 0 is Open, index 1 is Save As.
    ASSERT_EQ(vecRequests.size(), 2u);
    for (const FileDialogRequest& request : vecRequests) {
        ASSERT_EQ(request.filters.size(), 2u);
        EXPECT_EQ(Utf8ReplacingInvalid(request.filters[0].description),
                  "XML files (*.xml *.xsd *.xsl *.xslt *.svg *.xhtml *.rss *.atom *.plist *.ui *.kml *.gpx)");
        EXPECT_EQ(Utf8ReplacingInvalid(request.filters[0].patterns),
                  "*.xml;*.xsd;*.xsl;*.xslt;*.svg;*.xhtml;*.rss;*.atom;*.plist;*.ui;*.kml;*.gpx");
        EXPECT_EQ(Utf8ReplacingInvalid(request.filters[1].description), "All files (*)");
        EXPECT_EQ(Utf8ReplacingInvalid(request.filters[1].patterns), "*");
    }
    EXPECT_TRUE(vecRequests[0].initialFileName.empty());
    // The proposed name is the title with the extension added, here TVelquin1.xml.
    EXPECT_EQ(Utf8ReplacingInvalid(vecRequests[1].initialFileName),
              Utf8ReplacingInvalid(ActiveDocument()->GetTitle()) + ".xml");
    // The cancelled Save As has not renamed the document.
    EXPECT_EQ(Utf8ReplacingInvalid(ActiveDocument()->GetTitle()), "TVelquin1");
}
