// Values too long for a label: the label shows their start, cut with "…"; the whole value stays
// in the model and reaches the file at every save, is edited whole, copied whole, and comes back
// whole when an edit or a deletion is undone after a save.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "platform/docview/mdichild.h"
#include "platform/docview/mdiframe.h"
#include "platform/treeview/edit.h"
#include "tests/support/utf8.h"
#include "view/longvalues.h"

namespace {

constexpr std::size_t kShown = TLongValues::kMaxShownValue;

class LongValuesTest : public ViewTest {
protected:
    // <r> with a text of 10,000 characters ending in "END" and an attribute of 9,000, and an
    // element to rename (a save then writes the tree back).
    void OpenLongDocument() {
        m_text = std::string(10000 - 3, 't') + "END";
        m_value = std::string(8997, 'v') + "EOV";
        ASSERT_NE(Open("<r big='" + m_value + "'>" + m_text + "<s/></r>"), nullptr);
    }
    std::string Saved() {
        Command(ID_FILE_SAVE);
        return FileBytes(PathIn("doc.xml"));
    }
    static std::string Cut(const std::string& name, const std::string& value) {
        return name + "=" + value.substr(0, kShown) + "\xE2\x80\xA6";
    }

    std::string m_text;
    std::string m_value;
};

HTREEITEM AttributeItem(const CTreeCtrl& tree, HTREEITEM hElement) {
    return tree.GetChildItem(tree.GetChildItem(hElement));
}

TEST_F(LongValuesTest, LabelsShowTheStartAndASaveKeepsTheWholeValues) {
    OpenLongDocument();
    const HTREEITEM hRoot = Tree().GetRootItem();
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(hRoot)), Cut("r", m_text));
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(AttributeItem(Tree(), hRoot))), Cut("big", m_value));
    Select(Item("s"));
    Key(VK_F2);
    TypeAndConfirm(u"renamed");
    EXPECT_EQ(Saved(), "<r big='" + m_value + "'>" + m_text + "<renamed/></r>");
}

TEST_F(LongValuesTest, AnEditStartsWithTheWholeValueAndAnUndoneEditSavesItWholeAgain) {
    OpenLongDocument();
    const HTREEITEM hRoot = Tree().GetRootItem();
    Select(hRoot);
    Key(VK_F2);
    ASSERT_NE(Tree().GetEditControl(), nullptr);
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetEditControl()->GetWindowText()), "r=" + m_text);
    const std::string typed(6000, 'n');
    TypeAndConfirm(u"r=" + std::u16string(typed.begin(), typed.end()));
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(hRoot)), Cut("r", typed));
    EXPECT_EQ(Saved(), "<r big='" + m_value + "'>" + typed + "<s/></r>");

    // The tail alone changes: the label stays, the value does not.
    Key(VK_F2);
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetEditControl()->GetWindowText()), "r=" + typed);
    TypeAndConfirm(u"r=" + std::u16string(typed.begin(), typed.end()) + u"X");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Saved(), "<r big='" + m_value + "'>" + typed + "X<s/></r>");

    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(hRoot)), Cut("r", m_text));
    EXPECT_EQ(Saved(), "<r big='" + m_value + "'>" + m_text + "<s/></r>");
}

TEST_F(LongValuesTest, CopiesAndUndoneDeletionsKeepTheWholeValue) {
    OpenLongDocument();
    const HTREEITEM hAttribute = AttributeItem(Tree(), Tree().GetRootItem());
    Select(hAttribute);
    Command(ID_EDIT_COPY);
    EXPECT_EQ(Utf8ReplacingInvalid(m_platform.clipboard.GetText().value_or(u"")), "big=\"" + m_value + "\"");

    m_platform.messageBox.Answer(IDYES);
    Key(VK_DELETE);
    EXPECT_EQ(Saved(), "<r>" + m_text + "<s/></r>");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Saved(), "<r big='" + m_value + "'>" + m_text + "<s/></r>");

    // The element copied and pasted among its own children: its copy shows both values cut and
    // is saved with them whole.
    Select(Tree().GetRootItem());
    Command(ID_EDIT_COPY);
    Select(Item("s"));
    Command(ID_EDIT_PASTE);
    const HTREEITEM hCopy = Tree().GetNextSiblingItem(Item("s"));
    ASSERT_NE(hCopy, nullptr);
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(hCopy)), Cut("r", m_text));
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(AttributeItem(Tree(), hCopy))), Cut("big", m_value));
    const std::string inner = "<r big=\"" + m_value + "\">" + m_text + "<s/></r>";
    EXPECT_EQ(Saved(), "<r big='" + m_value + "'>" + m_text + "<s/>" + inner + "</r>");
}

}  // namespace

namespace {

// One window's save takes the long attribute out of the document; the other window's tree still
// shows it cut, and its save writes it back whole.
TEST_F(LongValuesTest, AnotherWindowsSaveDoesNotTakeAValueThatALabelShowsCut) {
    OpenLongDocument();
    auto& main = *dynamic_cast<CMDIFrameWnd*>(m_pApp->m_pMainWnd);
    CMDIChildWnd* pFirst = main.MDIGetActive();
    ASSERT_TRUE(Command(ID_WINDOW_NEW));
    Tree().DeleteItem(AttributeItem(Tree(), Tree().GetRootItem()));
    EXPECT_EQ(Saved(), "<r>" + m_text + "<s/></r>");
    main.MDIActivate(pFirst);
    Select(Item("s"));
    Key(VK_F2);
    TypeAndConfirm(u"renamed");
    EXPECT_EQ(Saved(), "<r big='" + m_value + "'>" + m_text + "<renamed/></r>");
}

}  // namespace
