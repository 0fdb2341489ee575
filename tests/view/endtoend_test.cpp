// A whole session without a display: a file opened through the framework, edited through keys,
// the context menu and a right-button drag, saved through the main frame, and read back.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"

TEST_F(ViewTest, OpenEditSaveAndReadBack) {
    ASSERT_NE(Open("<?xml version='1.0'?>\n<shop k='v'>\n  <b>text</b>\n  <c/>\n  <d/>\n</shop>\n", "shop.xml"),
              nullptr);
    ExpandAll(Tree());

    // Rename b through F2.
    Select(Item("b=text"));
    Key(VK_F2);
    TypeAndConfirm(u"book=text");

    // A new attribute through the context menu on the attribute k=v.
    m_platform.menus.Choose(CEditTreeCtrl::ID_NEW_SIBLING);
    const CPoint ptAttribute = LabelCentre(Item("k=v"));
    Mouse(WM_RBUTTONDOWN, ptAttribute, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, ptAttribute);
    PumpPostedMessages();
    TypeAndConfirm(u"n=1");

    // A new child element of book through Ctrl+Insert on its child group.
    const HTREEITEM hBookKids = Tree().GetNextSiblingItem(Tree().GetChildItem(Item("book=text")));
    Select(hBookKids);
    Key(VK_INSERT, true);
    TypeAndConfirm(u"page=1");

    // Move c into book with a right-button drag and "Move Here".
    ExpandAll(Tree());
    m_platform.menus.Choose(CEditTreeCtrl::ID_DROP_MOVE);
    RightDrag(Item("c"), RightOfLabel(hBookKids));

    // Delete d.
    Select(Item("d"));
    m_platform.messageBox.Answer(IDYES);
    Key(VK_DELETE);

    ASSERT_TRUE(Doc()->IsModified());
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(Doc()->IsModified());

    // The moved element takes its indentation along; the deleted one takes its own.
    EXPECT_EQ(FileBytes(PathIn("shop.xml")),
              "<?xml version='1.0'?>\n<shop k='v' n='1'>\n  <book>text<page>1</page>\n  <c/></book>\n</shop>\n");

    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(m_platform.messageBox.Shown().size() == 1) << "only the delete question was asked";
}
