// Edits whose saved text must not run into the white space or text around it, and new items whose
// first label edit is given up: each file saved is reopened, and its tree must be the one saved.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"

#include <functional>
#include <sstream>

namespace {

// Whether a line of the dump, its indentation aside, is label.
bool HasLabel(const std::string& dump, const std::string& label) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (line.substr(line.find_first_not_of(' ') == std::string::npos ? 0 : line.find_first_not_of(' ')) == label)
            return true;
    }
    return false;
}

class WriteBackJoinTest : public ViewTest {
protected:
    // Opens file, makes the edit, saves, and answers the saved tree and the reopened one.
    std::pair<std::string, std::string> SaveAndReopen(const std::string& file, const std::function<void()>& edit) {
        EXPECT_NE(Open(file), nullptr);
        ExpandAll(Tree());
        edit();
        ExpandAll(Tree());
        const std::string saved = Dump();
        Doc()->SetModifiedFlag(TRUE);
        Command(ID_FILE_SAVE);
        EXPECT_TRUE(TakeMessages().empty());
        const std::string bytes = FileBytes(PathIn("doc.xml"));
        Doc()->SetModifiedFlag(FALSE);
        Command(ID_FILE_CLOSE);
        EXPECT_NE(Open(bytes, "reopened.xml"), nullptr) << bytes;
        ExpandAll(Tree());
        std::string reopened = Dump();
        Command(ID_FILE_CLOSE);
        return {saved, reopened};
    }
    HTREEITEM ChildGroupOf(const std::string& element) const {
        const HTREEITEM hAttributes = Tree().GetChildItem(Item(element));
        return Tree().GetNextSiblingItem(hAttributes);
    }
    void Rename(const std::string& label, const std::u16string& newLabel) {
        Select(Item(label));
        Key(VK_F2);
        TypeAndConfirm(newLabel);
    }
    void Delete(const std::string& label) {
        Select(Item(label));
        m_platform.messageBox.Answer(IDYES);
        Key(VK_DELETE);
        EXPECT_EQ(TakeMessages().size(), 1u) << "the question before the delete";
    }
    void DragInto(const std::string& label, const std::string& element, UINT nChoice) {
        Select(Item(label));
        m_platform.menus.Choose(nChoice);
        RightDrag(Item(label), RightOfLabel(ChildGroupOf(element)));
        EXPECT_EQ(Tree().GetParentItem(Item(label)), ChildGroupOf(element)) << "the drop did not land";
    }
};

TEST_F(WriteBackJoinTest, NewTextKeepsApartFromTheWhiteSpaceAndTextAroundIt) {
    const std::string indented = "<r a=\"1\">\n  <!-- about e -->\n  <e/>\n</r>\n";
    const std::string nested = "<r>\n  <c>\n    <d/>\n  </c>\n</r>\n";
    const std::string defaulted = "<!DOCTYPE r [<!ATTLIST r h CDATA \"1\">]>\n<r w=\"1\" h=\"2\">\n  <e/>\n</r>\n";
    const std::string textThenIndented = "<r>\n  <a>x<b/>\n    <c/>\n  </a>\n</r>\n";
    const std::string texts = "<doc>\r\n  <p id='1'>one</p>\r\n  <?pi?>\r\n  <p id='2'>two</p>\r\n</doc>\r\n";
    struct Case {
        const char* name;
        const std::string& file;
        std::function<void()> edit;
        const char* shown;  // a label the reopened tree must hold
    };
    const Case cases[] = {
        {"a value for an element with indented children", indented, [&] { Rename("r", u"m=v"); }, "m=v"},
        {"a value of white space there", indented, [&] { Rename("r", u"m= "); }, "m= "},
        {"the last child element deleted", indented, [&] { Delete("e"); }, "r"},
        {"an element moved out from between text and indented elements", textThenIndented,
         [&] { DragInto("b", "r", CEditTreeCtrl::ID_DROP_MOVE); }, "a=x"},
        // The document type defaults h, which the file gives: renaming the element must not write
        // h twice. (A default the file does not give stays unwritten, and the renamed element
        // reads back without it: the lossless tests hold that.)
        {"an element with a defaulted attribute renamed after a cut", defaulted,
         [&] {
             Select(Item("e"));
             Command(ID_EDIT_CUT);
             Rename("r", u"s=new");
         },
         "s=new"},
        {"a value given, then the last child element cut and pasted into the parent", nested,
         [&] {
             Rename("c", u"c=v");
             Select(Item("d"));
             Command(ID_EDIT_CUT);
             Select(ChildGroupOf("r"));
             Command(ID_EDIT_PASTE);
         },
         "c=v"},
        {"a value saved, then the child elements deleted", texts,
         [&] {
             Rename("doc", u"doc=v");
             Command(ID_FILE_SAVE);
             Delete("p=one");
             Delete("p=two");
         },
         "doc=v"},
        {"a move into an element holding text", texts, [&] { DragInto("p=two", "p=one", CEditTreeCtrl::ID_DROP_MOVE); },
         "p=one"},
        {"a copy into an element holding text", texts, [&] { DragInto("p=two", "p=one", CEditTreeCtrl::ID_DROP_COPY); },
         "p=one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [saved, reopened] = SaveAndReopen(c.file, c.edit);
        EXPECT_EQ(reopened, saved);
        EXPECT_TRUE(HasLabel(reopened, c.shown)) << reopened;
    }
}

// A new item whose first edit is given up goes as it came: nothing of it is saved or undone.
TEST_F(WriteBackJoinTest, ANewItemGivenUpAtOnceGoesAway) {
    const std::string file = "<r k='1'><e/></r>";
    for (const char* label : {"k=1", "e"}) {
        SCOPED_TRACE(label);
        ASSERT_NE(Open(file), nullptr);
        ExpandAll(Tree());
        const std::string before = Dump();
        Select(Item(label));
        Key(VK_INSERT);
        ASSERT_NE(Tree().GetEditControl(), nullptr);
        Key(VK_ESCAPE);
        EXPECT_EQ(Dump(), before);
        EXPECT_FALSE(Tree().CanUndo());
        EXPECT_FALSE(Tree().CanRedo());
        Doc()->SetModifiedFlag(TRUE);
        Command(ID_FILE_SAVE);
        EXPECT_EQ(FileBytes(PathIn("doc.xml")), file);
        Command(ID_FILE_CLOSE);
    }
}

}  // namespace
