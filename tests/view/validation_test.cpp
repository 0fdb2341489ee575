// Validation seen from the view: what a check of the tree lists in the problems pane and the
// status bar, the item each problem selects, F8 and Shift+F8, the check on open and after edits,
// the schema chosen for a file, and a check cancelled while it runs.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "platform/docview/mdichild.h"
#include "platform/docview/mdiframe.h"
#include "tests/support/fakelongwork.h"
#include "view/viewcommands.h"

namespace {

constexpr char kDtd[] = R"(<!ELEMENT lib (book*)>
<!ELEMENT book (title,year)>
<!ATTLIST book id ID #REQUIRED kind (paper|cloth) #IMPLIED>
<!ELEMENT title (#PCDATA)>
<!ELEMENT year (#PCDATA)>
)";

constexpr char kSchema[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="lib"><xs:complexType><xs:sequence>
    <xs:element name="book" maxOccurs="unbounded"><xs:complexType>
      <xs:sequence><xs:element name="title" type="xs:string"/></xs:sequence>
    </xs:complexType></xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)";

// Three problems: a wrong enumeration value, a duplicate ID, elements in the wrong order.
constexpr char kInvalid[] =
    "<!DOCTYPE lib SYSTEM 'lib.dtd'>\n"
    "<lib>\n"
    "<book id='a' kind='x'><title>T</title><year>1</year></book>\n"
    "<book id='a'><year>2</year><title>U</title></book>\n"
    "</lib>\n";

class ValidationViewTest : public ViewTest {
protected:
    ValidationViewTest() {
        m_scratch.MakeFile("lib.dtd", kDtd);
        m_scratch.MakeFile("lib.xsd", kSchema);
    }

    std::string Status() const { return Utf8ReplacingInvalid(View().GetStatusText()); }
    std::string Selected() const {
        const HTREEITEM hItem = Tree().GetSelectedItem();
        return hItem ? Utf8ReplacingInvalid(Tree().GetItemText(hItem)) : "(none)";
    }
    // The pane's rows as "severity line:column message".
    std::vector<std::string> PaneRows() const {
        std::vector<std::string> rows;
        for (const TProblemRow& row : m_platform.problemsPane.Rows()) {
            rows.push_back(Utf8ReplacingInvalid(row.severity) + " " + std::to_string(row.line) + ":" +
                           std::to_string(row.column) + " " + Utf8ReplacingInvalid(row.message));
        }
        return rows;
    }
    void Rename(const std::string& label, const std::u16string& newLabel) {
        Select(Item(label));
        Key(VK_F2);
        TypeAndConfirm(newLabel);
    }
};

TEST_F(ValidationViewTest, OpeningADocumentWithALocalDTDListsItsProblemsAndEachLeadsToItsItem) {
    Open(kInvalid);
    EXPECT_EQ(PaneRows(), (std::vector<std::string>{
                              "Error 3:23 value 'x' for attribute 'kind' does not match its type's defined "
                              "enumeration or notation list",
                              "Error 4:14 ID value 'a' has already been used",
                              "Error 4:51 element 'year' is not allowed for content model '(title,year)'",
                          }));
    EXPECT_TRUE(m_platform.problemsPane.IsShown());
    EXPECT_EQ(m_platform.problemsPane.GetOwner(), &View());
    EXPECT_EQ(Status(), "3 problems");

    // A row chosen in the pane, then F8 and Shift+F8 from there, wrapping at the ends.
    m_platform.problemsPane.Choose(1);
    EXPECT_EQ(Selected(), "id=a");
    // The second book's, under its "Attributes" group.
    const HTREEITEM hSecondBook = Tree().GetParentItem(Tree().GetParentItem(Tree().GetSelectedItem()));
    EXPECT_NE(Tree().GetPrevSiblingItem(hSecondBook), nullptr);
    EXPECT_EQ(m_platform.problemsPane.GetCurrent(), 1);
    EXPECT_EQ(Status(), "Error: ID value 'a' has already been used");
    const std::pair<UINT, std::string> steps[] = {
        {ID_XML_NEXT_PROBLEM, "book"}, {ID_XML_NEXT_PROBLEM, "kind=x"}, {ID_XML_PREVIOUS_PROBLEM, "book"}};
    for (const auto& [nID, selected] : steps) {
        Command(nID);
        EXPECT_EQ(Selected(), selected) << nID;
    }
    EXPECT_EQ(m_platform.problemsPane.GetCurrent(), 2);
    // The item of a problem is expanded into view.
    EXPECT_EQ(Tree().GetSelectedItem(), hSecondBook);
    EXPECT_NE(Tree().GetItemState(Tree().GetParentItem(hSecondBook), TVIS_EXPANDED), 0u);
}

TEST_F(ValidationViewTest, WhatTheStatusBarSaysOfEachResult) {
    m_platform.settings.WriteProfileInt(u"Validation", u"ValidateOnOpen", 0);
    struct Case {
        const char* document;
        const char* status;
        bool bPaneShown;
    };
    const Case cases[] = {
        {"<!DOCTYPE lib SYSTEM 'lib.dtd'><lib><book id='a'><title>T</title><year>1</year></book></lib>", "Valid",
         false},
        {"<lib><book/></lib>", "No DTD or schema to validate against", false},
        {"<!DOCTYPE lib SYSTEM 'lib.dtd'><lib><book id='a'/></lib>", "1 problem", true},
        {"<!DOCTYPE lib SYSTEM 'gone.dtd'><lib/>", "1 problem", true},
    };
    for (const Case& c : cases) {
        Open(c.document, "case.xml");
        EXPECT_EQ(Status(), "") << c.document;  // nothing on open with the setting off
        Command(ID_XML_VALIDATE);
        EXPECT_EQ(Status(), c.status) << c.document;
        EXPECT_EQ(m_platform.problemsPane.IsShown(), c.bPaneShown) << c.document;
        Command(ID_FILE_CLOSE);
    }
}

TEST_F(ValidationViewTest, TheOpensCheckSaysNothingWithoutALocalGrammar) {
    Open("<!DOCTYPE lib SYSTEM 'http://127.0.0.1:9/lib.dtd'><lib/>");
    EXPECT_FALSE(m_platform.problemsPane.IsShown());
    EXPECT_EQ(Status(), "");
    Command(ID_XML_VALIDATE);
    EXPECT_EQ(PaneRows(), (std::vector<std::string>{"Error 0:0 not a local file: http://127.0.0.1:9/lib.dtd"}));
}

TEST_F(ValidationViewTest, AnEditedTreeIsCheckedAsASaveWouldWriteIt) {
    Open(kInvalid);
    // Fixing the tree: the wrong value, then the duplicate ID; the order of the second book stays.
    Rename("kind=x", u"kind=paper");
    Command(ID_XML_VALIDATE);
    EXPECT_EQ(PaneRows(), (std::vector<std::string>{
                              "Error 4:14 ID value 'a' has already been used",
                              "Error 4:51 element 'year' is not allowed for content model '(title,year)'",
                          }));
    Rename("id=a", u"id=b");
    Command(ID_XML_VALIDATE);
    EXPECT_EQ(PaneRows(),
              (std::vector<std::string>{"Error 4:51 element 'year' is not allowed for content model '(title,year)'"}));
    // The document and its file are as they were: the check wrote nothing.
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), kInvalid);
}

TEST_F(ValidationViewTest, AfterTheFirstCheckEachEditIsCheckedUnseenAndANewerCheckReplacesARunningOne) {
    CFakeLongWork work;
    Open(kInvalid);
    work.RunAll();
    ASSERT_EQ(PaneRows().size(), 3u);
    Rename("kind=x", u"kind=cloth");
    // The check waits for the edit to end, then runs off the interface thread without a bar.
    EXPECT_EQ(work.SlicedJobs(), 1u);
    work.RunSlice();
    ASSERT_EQ(work.WaitingJobs(), 1u);
    EXPECT_FALSE(View().GetBusyState().bBusy);
    // A second edit before the first check ended: that check is dropped, the newer one counts.
    Rename("id=a", u"id=z");
    work.RunSlice();
    work.RunAll();
    EXPECT_EQ(PaneRows(),
              (std::vector<std::string>{"Error 4:51 element 'year' is not allowed for content model '(title,year)'"}));
    EXPECT_EQ(Status(), "1 problem");
    // A cut keeps its elements for a paste: no check writes the tree back meanwhile.
    Select(Item("year=1"));
    ASSERT_TRUE(Command(ID_EDIT_CUT));
    EXPECT_EQ(work.SlicedJobs(), 0u);
    EXPECT_EQ(work.WaitingJobs(), 0u);
}

TEST_F(ValidationViewTest, ALargeDocumentIsNotCheckedAfterEachEdit) {
    CFakeLongWork work;
    std::string large = "<!DOCTYPE lib SYSTEM 'lib.dtd'><lib>";
    for (int i = 0; i < 100000; ++i) large += "<b/>";
    Open(large + "</lib>");
    work.RunAll();
    // Only so many are listed: the rest are counted.
    ASSERT_EQ(Status(), "100001 problems (the first 10000 listed)");
    EXPECT_EQ(PaneRows().size(), 10000u);
    Rename("lib", u"library");
    EXPECT_EQ(work.SlicedJobs(), 0u);
    EXPECT_EQ(Status(), "The tree changed since it was validated: F5 validates it again");
}

TEST_F(ValidationViewTest, AShownCheckHasProgressAndCancel) {
    CFakeLongWork work;
    m_platform.settings.WriteProfileInt(u"Validation", u"ValidateOnOpen", 0);
    Open(kInvalid);
    work.RunAll();
    Command(ID_XML_VALIDATE);
    const ViewBusyState state = View().GetBusyState();
    EXPECT_TRUE(state.bBusy);
    EXPECT_TRUE(state.bCancellable);
    EXPECT_EQ(Utf8ReplacingInvalid(state.text), "Validating doc.xml");
    View().CancelBusyWork();
    EXPECT_FALSE(View().GetBusyState().bBusy);
    work.RunAll();
    EXPECT_EQ(Status(), "Validation cancelled");
    EXPECT_FALSE(m_platform.problemsPane.IsShown());
}

TEST_F(ValidationViewTest, AChosenSchemaIsRememberedForTheFileUntilTheOwnGrammarIsTakenBack) {
    Open(kInvalid);
    m_platform.fileDialog.ChoosePath(PathIn("lib.xsd"));
    Command(ID_XML_CHOOSE_SCHEMA);
    EXPECT_EQ(Utf8ReplacingInvalid(m_platform.settings.GetProfileString(u"Schemas", PathIn("doc.xml"))),
              Utf8ReplacingInvalid(PathIn("lib.xsd")));
    EXPECT_EQ(PaneRows(), (std::vector<std::string>{
                              "Error 3:23 attribute 'id' is not declared for element 'book'",
                              "Error 3:23 attribute 'kind' is not declared for element 'book'",
                              "Error 3:45 no declaration found for element 'year'",
                              "Error 3:60 element 'year' is not allowed for content model '(title)'",
                              "Error 4:14 attribute 'id' is not declared for element 'book'",
                              "Error 4:20 no declaration found for element 'year'",
                              "Error 4:51 element 'year' is not allowed for content model '(title)'",
                          }));
    // Opened again, the file is checked against its chosen schema.
    Command(ID_FILE_CLOSE);
    Open(kInvalid);
    EXPECT_EQ(PaneRows().size(), 7u);
    // Saved under another name, the file keeps its schema.
    m_platform.fileDialog.ChoosePath(PathIn("copy.xml"));
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(Utf8ReplacingInvalid(m_platform.settings.GetProfileString(u"Schemas", PathIn("copy.xml"))),
              Utf8ReplacingInvalid(PathIn("lib.xsd")));
    Command(ID_XML_OWN_GRAMMAR);
    EXPECT_EQ(PaneRows().size(), 3u);
    EXPECT_EQ(m_platform.settings.GetProfileString(u"Schemas", PathIn("copy.xml")), u"");
}

TEST_F(ValidationViewTest, ThePaneShowsTheActiveWindowsProblems) {
    Open(kInvalid);
    CTVelquinView* pFirst = &View();
    Open("<lib/>", "plain.xml");
    EXPECT_FALSE(m_platform.problemsPane.IsShown());
    dynamic_cast<CMDIChildWnd*>(pFirst->GetParentFrame())->MDIActivate();
    EXPECT_EQ(m_platform.problemsPane.GetOwner(), pFirst);
    EXPECT_EQ(PaneRows().size(), 3u);
    Command(ID_FILE_CLOSE);
    EXPECT_NE(m_platform.problemsPane.GetOwner(), pFirst);
}

}  // namespace
