// Guidance from the document's grammar seen from the view: the context menu's "Add" and
// Edit > Insert... list what the DTD or schema allows under the current element, the choice is
// inserted named with its required attributes as one undo step, and the names offered at a place
// follow the namespaces declared in the tree.
#include "tests/view/viewtest_fixture.h"

#include "app/velquindoc.h"
#include "platform/core/cmdids.h"
#include "platform/treeview/edit.h"
#include "view/grammarguide.h"
#include "view/viewcommands.h"

namespace {

constexpr char kDtd[] = R"(<!ELEMENT lib (head?, book*)>
<!ELEMENT head (#PCDATA)>
<!ELEMENT book (title, year?)>
<!ATTLIST book id ID #REQUIRED kind (paper|cloth) #IMPLIED>
<!ELEMENT title (#PCDATA)>
<!ELEMENT year (#PCDATA)>
)";

constexpr char kSchema[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:lib"
           xmlns="urn:lib" elementFormDefault="qualified">
  <xs:element name="lib"><xs:complexType><xs:sequence>
    <xs:element name="book" maxOccurs="unbounded"><xs:complexType>
      <xs:sequence><xs:element name="title" type="xs:string"/></xs:sequence>
      <xs:attribute name="format" type="xs:string" fixed="paper" use="required"/>
      <xs:attribute name="open" type="xs:boolean"/>
    </xs:complexType></xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)";

constexpr char kDtdDocument[] = "<!DOCTYPE lib SYSTEM 'lib.dtd'><lib><book id='a'><title>T</title></book></lib>";

class GrammarViewTest : public ViewTest {
protected:
    GrammarViewTest() {
        m_scratch.MakeFile("lib.dtd", kDtd);
        m_scratch.MakeFile("lib.xsd", kSchema);
    }

    // Opens the context menu on the item with this label, choosing the grammar's entry at index
    // (or nothing when index is negative); answers the menu shown.
    std::string ContextMenuOn(const std::string& label, int index) {
        if (index < 0) {
            m_platform.menus.CloseWithoutChoice();
        } else {
            m_platform.menus.Choose(kFirstGrammarMenuEntry + static_cast<UINT>(index));
        }
        const CPoint pt = LabelCentre(Item(label));
        Mouse(WM_RBUTTONDOWN, pt, MK_RBUTTON);
        Mouse(WM_RBUTTONUP, pt);
        PumpPostedMessages();
        return m_platform.menus.Shown().empty() ? "" : m_platform.menus.Shown().back().dump;
    }

    // The grammar's entries of the last menu shown, one per line.
    std::string GrammarEntries() const {
        const std::string& menu = m_platform.menus.Shown().back().dump;
        std::string entries;
        std::size_t at = 0;
        while ((at = menu.find('[', at)) != std::string::npos) {
            const std::size_t end = menu.find(']', at);
            const unsigned id = static_cast<unsigned>(std::stoul(menu.substr(at + 1, end - at - 1)));
            if (id >= kFirstGrammarMenuEntry && id < kFirstGrammarMenuEntry + kGrammarMenuEntries) {
                const std::size_t lineStart = menu.rfind('\n', at) + 1;
                const std::size_t textStart = menu.find_first_not_of(' ', lineStart);
                entries += menu.substr(textStart, at - 1 - textStart) + "\n";
            }
            at = end;
        }
        return entries;
    }
};

TEST_F(GrammarViewTest, TheAddMenuListsWhatTheDtdAllowsAndInsertsItWithItsRequiredAttributesAsOneStep) {
    ASSERT_NE(Open(kDtdDocument), nullptr);
    ExpandAll(Tree());
    const std::string before = Dump();

    // Under lib, after a book, only another book may come; book itself may still take "kind".
    ContextMenuOn("lib", -1);
    EXPECT_EQ(GrammarEntries(), "<book>\n");
    ContextMenuOn("id=a", -1);
    EXPECT_EQ(GrammarEntries(), "<year>\n@kind\n");

    ContextMenuOn("lib", 0);
    const HTREEITEM hNew = Tree().GetSelectedItem();
    ASSERT_NE(hNew, nullptr);
    EXPECT_EQ(DumpLabels(Tree()), before + "    book\n      Attributes\n        id=\n      Child Nodes ...\n");
    EXPECT_TRUE(Doc()->IsModified());

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Dump(), before);
    EXPECT_FALSE(Doc()->IsModified());
    Command(ID_EDIT_REDO);
    EXPECT_EQ(Dump(), before + "    book\n      Attributes\n        id=\n      Child Nodes ...\n");
}

TEST_F(GrammarViewTest, EditInsertListsTheSameUnderTheCurrentItemAndASaveWritesWhatWasInserted) {
    ASSERT_NE(Open(kDtdDocument), nullptr);
    ExpandAll(Tree());
    Select(Item("book"));
    // Entries: "<year>", "@kind".
    m_platform.menus.Choose(kFirstGrammarMenuEntry + 1);
    Command(ID_EDIT_INSERT_FROM_GRAMMAR);
    ASSERT_FALSE(m_platform.menus.Shown().empty());
    EXPECT_NE(m_platform.menus.Shown().back().nFlags & TPM_RETURNCMD, 0u);
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetSelectedItem())), "kind=");
    m_platform.menus.Choose(kFirstGrammarMenuEntry);
    Select(Item("book"));
    Command(ID_EDIT_INSERT_FROM_GRAMMAR);
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetSelectedItem())), "year");
    // Text only, no attributes: nothing to list, and the status bar says so.
    const std::size_t menusShown = m_platform.menus.Shown().size();
    Command(ID_EDIT_INSERT_FROM_GRAMMAR);
    EXPECT_EQ(m_platform.menus.Shown().size(), menusShown);
    EXPECT_EQ(Utf8ReplacingInvalid(View().GetStatusText()), "The grammar allows nothing more here");
    Key(VK_F2);
    TypeAndConfirm(u"year=2001");
    Select(Item("kind="));
    Key(VK_F2);
    TypeAndConfirm(u"kind=cloth");
    Command(ID_FILE_SAVE);
    EXPECT_EQ(FileXml(PathIn("doc.xml")),
              "<lib><book id='a' kind='cloth'><title>T</title><year>2001</year></book></lib>");
}

TEST_F(GrammarViewTest, NothingIsOfferedWithoutAGrammarAndAChosenSchemaIsReadAgain) {
    ASSERT_NE(Open("<lib xmlns='urn:lib'><book/></lib>"), nullptr);
    ExpandAll(Tree());
    ContextMenuOn("lib", -1);
    EXPECT_EQ(GrammarEntries(), "");
    EXPECT_TRUE(View().GrammarInsertEntries(Item("lib")).empty());

    m_platform.fileDialog.ChoosePath(PathIn("lib.xsd"));
    Command(ID_XML_CHOOSE_SCHEMA);
    ASSERT_NE(View().GetGrammar(), nullptr);
    // The fixed value of a required attribute comes with the element.
    ContextMenuOn("lib", 0);
    ExpandAll(Tree());
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetSelectedItem())), "book");
    const HTREEITEM hAttributes = Tree().GetChildItem(Tree().GetSelectedItem());
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetChildItem(hAttributes))), "format=paper");
}

TEST_F(GrammarViewTest, NamesFollowTheNamespacesDeclaredInTheTree) {
    ASSERT_NE(Open("<l:lib xmlns:l='urn:lib' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                   "xsi:schemaLocation='urn:lib lib.xsd'><l:book format='paper'><l:title/></l:book></l:lib>"),
              nullptr);
    ExpandAll(Tree());
    ASSERT_NE(View().GetGrammar(), nullptr);
    const TGrammarGuide guide(*View().GetGrammar(), Tree());
    const auto texts = [](const std::vector<TGuideEntry>& entries) {
        std::string out;
        for (const TGuideEntry& entry : entries)
            out += Utf8ReplacingInvalid(entry.text) + (entry.bRequired ? "* " : " ");
        return out;
    };
    const HTREEITEM hBook = Item("l:book");
    const HTREEITEM hBookChildren = Tree().GetNextSiblingItem(Tree().GetChildItem(hBook));
    EXPECT_EQ(texts(guide.InsertEntries(Item("l:lib"))), "l:book ");
    EXPECT_EQ(texts(guide.ElementsAt(hBookChildren, Item("l:title"))), "l:title ");
    EXPECT_EQ(texts(guide.ElementsAt(hBookChildren, nullptr)), "") << "l:title is the title of the schema";
    EXPECT_EQ(texts(guide.AttributesOf(hBook)), "open ");
    EXPECT_EQ(texts(guide.AttributesOf(hBook, Item("format=paper"))), "format* open ");
    EXPECT_EQ(texts(guide.AttributeValues(hBook, u"open")), "true false ");
    // The document element of an empty tree: its namespace is declared with it.
    const std::vector<TGuideEntry> roots = guide.ElementsAt(nullptr, nullptr);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(Utf8ReplacingInvalid(roots[0].undeclaredNamespace), "urn:lib");
}

TEST_F(GrammarViewTest, ALabelEditOffersNamesAndValuesAsTypedAndKeysChooseAndTakeThem) {
    ASSERT_NE(Open(kDtdDocument), nullptr);
    ExpandAll(Tree());
    const auto rows = [this] {
        std::string out;
        for (const std::u16string& row : m_platform.completions.Rows()) out += Utf8ReplacingInvalid(row) + ";";
        return out;
    };

    // Renaming the first child of lib: head or book may stand there.
    Select(Item("book"));
    Key(VK_F2);
    CEdit* pEdit = Tree().GetEditControl();
    ASSERT_NE(pEdit, nullptr);
    EXPECT_FALSE(m_platform.completions.IsShown()) << "what is typed is the only fit";
    pEdit->SetWindowText(u"");
    EXPECT_EQ(rows(), "head;book;");
    EXPECT_EQ(m_platform.completions.GetCurrent(), 0);
    EXPECT_TRUE(Key(VK_DOWN));
    EXPECT_EQ(m_platform.completions.GetCurrent(), 1);
    EXPECT_TRUE(Key(VK_DOWN));
    EXPECT_EQ(m_platform.completions.GetCurrent(), 1) << "stays at the end";
    EXPECT_TRUE(Key(VK_UP));
    pEdit->SetWindowText(u"H");
    EXPECT_EQ(rows(), "head;");
    EXPECT_TRUE(Key(VK_TAB));
    EXPECT_EQ(Utf8ReplacingInvalid(pEdit->GetWindowText()), "head");
    EXPECT_FALSE(m_platform.completions.IsShown());
    // Escape closes the list and leaves the edit going; a second one cancels the edit.
    pEdit->SetWindowText(u"");
    EXPECT_TRUE(m_platform.completions.IsShown());
    Key(VK_ESCAPE);
    EXPECT_FALSE(m_platform.completions.IsShown());
    ASSERT_EQ(Tree().GetEditControl(), pEdit);
    Key(VK_ESCAPE);
    EXPECT_EQ(Tree().GetEditControl(), nullptr);
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetSelectedItem())), "book");

    // An attribute: the names book may still take, required ones first and marked, then after
    // "=" the values of its enumeration.
    Select(Item("id=a"));
    Key(VK_F2);
    pEdit = Tree().GetEditControl();
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetWindowText(u"");
    EXPECT_EQ(rows(), "id (required);kind;");
    pEdit->SetWindowText(u"k");
    Key(VK_RETURN);
    EXPECT_EQ(Utf8ReplacingInvalid(pEdit->GetWindowText()), "kind=");
    EXPECT_EQ(rows(), "paper;cloth;");
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(Utf8ReplacingInvalid(pEdit->GetWindowText()), "kind=cloth");
    EXPECT_FALSE(m_platform.completions.IsShown());
    Key(VK_RETURN);
    EXPECT_EQ(Tree().GetEditControl(), nullptr);
    EXPECT_NE(Item("kind=cloth"), nullptr);

    // An edit that ends while the list is shown (the focus leaves) takes the list away with it.
    Select(Item("kind=cloth"));
    Key(VK_F2);
    ASSERT_NE(Tree().GetEditControl(), nullptr);
    Tree().GetEditControl()->SetWindowText(u"kind=");
    EXPECT_TRUE(m_platform.completions.IsShown());
    Tree().SetFocus();
    EXPECT_EQ(Tree().GetEditControl(), nullptr);
    EXPECT_FALSE(m_platform.completions.IsShown());
    EXPECT_NE(Item("kind="), nullptr);

    // An unknown name is typed freely.
    Select(Item("title=T"));
    Key(VK_F2);
    TypeAndConfirm(u"subtitle=T");
    EXPECT_NE(Item("subtitle=T"), nullptr);
}

TEST_F(GrammarViewTest, ALabelEditInADocumentWithoutGrammarOffersNothing) {
    ASSERT_NE(Open("<lib><book id='a'/></lib>"), nullptr);
    ExpandAll(Tree());
    Select(Item("book"));
    Key(VK_F2);
    ASSERT_NE(Tree().GetEditControl(), nullptr);
    Tree().GetEditControl()->SetWindowText(u"b");
    EXPECT_FALSE(m_platform.completions.IsShown());
    Tree().GetEditControl()->SetWindowText(u"shelf");
    Key(VK_RETURN);
    EXPECT_EQ(Tree().GetEditControl(), nullptr) << "Enter ends the edit as ever";
    EXPECT_NE(Item("shelf"), nullptr);
}

}  // namespace
