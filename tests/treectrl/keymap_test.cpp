// The key map: which keys are consumed and what each does, and Enter and Escape during a label edit.
#include "tests/treectrl/edittree_fixture.h"

namespace {

// The top level and B's children are both out of order, which lets the dumps tell a sort of one
// level from a sort that also goes below.
constexpr const char* kTree =
    "B\n"
    "  B2\n"
    "  B1\n"
    "A\n"
    "C\n";

// One key press on a fresh tree. bConsumed is the answer of Key, and pszDump is the whole tree
// afterwards, caret included.
struct KeyCase {
    const char* pszName;
    UINT nKey;
    bool bCtrl;
    bool bShift;
    const char* pszCaret;  // null: no current item
    bool bConsumed;
    bool bEditing;  // a label edit runs afterwards
    const char* pszDump;
};

// No caret appears here, so this fits only the rows that start without a current item and change
// nothing.
constexpr const char* kUnchanged = "B [expanded]\n  B2\n  B1\nA\nC\n";

// Modifiers must match exactly: Ctrl+Insert and Shift+Insert each have a handler, but the two
// together do nothing. Without a current item, both Insert and Ctrl+Insert fall back to the top
// level. Ctrl+Insert also leaves the parent expanded, so the new child shows. Ctrl+S on C leaves
// B2 before B1, while Ctrl+Shift+S puts them in order as well.
const KeyCase kKeyCases[] = {
    {"F2 renames", VK_F2, false, false, "A", true, true, "B [expanded]\n  B2\n  B1\nA [caret selected]\nC\n"},
    {"F2 without an item", VK_F2, false, false, nullptr, false, false, kUnchanged},
    {"Delete removes the subtree", VK_DELETE, false, false, "B", true, false, "A [caret selected]\nC\n"},
    {"Delete without an item", VK_DELETE, false, false, nullptr, false, false, kUnchanged},
    {"Insert appends a sibling", VK_INSERT, false, false, "B2", true, true,
     "B [expanded]\n  B2\n  B1\n  Edit [caret selected]\nA\nC\n"},
    {"Insert without an item", VK_INSERT, false, false, nullptr, true, true,
     "B [expanded]\n  B2\n  B1\nA\nC\nEdit [caret selected]\n"},
    {"Ctrl+Insert appends a child", VK_INSERT, true, false, "A", true, true,
     "B [expanded]\n  B2\n  B1\nA [expanded]\n  Edit [caret selected]\nC\n"},
    {"Ctrl+Insert without an item", VK_INSERT, true, false, nullptr, true, true,
     "B [expanded]\n  B2\n  B1\nA\nC\nEdit [caret selected]\n"},
    {"Shift+Insert appends at the top level", VK_INSERT, false, true, "B1", true, true,
     "B [expanded]\n  B2\n  B1\nA\nC\nEdit [caret selected]\n"},
    {"Ctrl+S on a child sorts its siblings", 'S', true, false, "B2", true, false,
     "B [expanded]\n  B1\n  B2 [caret selected]\nA\nC\n"},
    {"Ctrl+S on a top-level item sorts the top level", 'S', true, false, "C", true, false,
     "A\nB [expanded]\n  B2\n  B1\nC [caret selected]\n"},
    {"Ctrl+Shift+S sorts the level and below", 'S', true, true, "C", true, false,
     "A\nB [expanded]\n  B1\n  B2\nC [caret selected]\n"},
    {"Ctrl+Shift+S without an item sorts from the top", 'S', true, true, nullptr, true, false,
     "A\nB [expanded]\n  B1\n  B2\nC\n"},
    {"Ctrl+Shift+Insert has no handler", VK_INSERT, true, true, "A", false, false,
     "B [expanded]\n  B2\n  B1\nA [caret selected]\nC\n"},
    {"Shift+Delete has no handler", VK_DELETE, false, true, "A", false, false,
     "B [expanded]\n  B2\n  B1\nA [caret selected]\nC\n"},
    {"Ctrl+Delete has no handler", VK_DELETE, true, false, "A", false, false,
     "B [expanded]\n  B2\n  B1\nA [caret selected]\nC\n"},
    {"plain S has no handler", 'S', false, false, "A", false, false,
     "B [expanded]\n  B2\n  B1\nA [caret selected]\nC\n"},
    {"Escape with neither drag nor edit", VK_ESCAPE, false, false, "A", false, false,
     "B [expanded]\n  B2\n  B1\nA [caret selected]\nC\n"},
    {"Enter without an edit", VK_RETURN, false, false, "A", false, false,
     "B [expanded]\n  B2\n  B1\nA [caret selected]\nC\n"},
};

using KeyMapTest = EditTreeFixture;

TEST_F(KeyMapTest, EachKeyCombinationActsAndIsConsumedAsMapped) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.pszName);
        // The first row leaves a label edit open and the second expects none, so the old edit must
        // be over as well as the old items gone.
        tree.DeleteAllItems();
        Build(kTree);
        // Build leaves no item current, so a null caret needs no call.
        if (c.pszCaret) tree.SelectItem(Item(c.pszCaret));
        EXPECT_EQ(Key(c.nKey, c.bCtrl, c.bShift), c.bConsumed);
        EXPECT_EQ(tree.GetEditControl() != nullptr, c.bEditing);
        EXPECT_EQ(Dump(), c.pszDump);
    }
}

TEST_F(KeyMapTest, RefusedRenameLeavesF2Unconsumed) {
    Build(kTree);
    tree.SelectItem(Item("A"));
    tree.refused = {"CanEditLabel"};
    TakeLog();
    // F2 is consumed only when an edit starts. The hook is asked once, and its refusal passes the
    // key on.
    EXPECT_FALSE(Key(VK_F2));
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"CanEditLabel A"}));
}

TEST_F(KeyMapTest, RefusedInsertsLeaveTheirKeysUnconsumed) {
    Build(kTree);
    tree.SelectItem(Item("A"));
    tree.refused = {"CanInsertItem"};
    TakeLog();
    EXPECT_FALSE(Key(VK_INSERT));
    EXPECT_FALSE(Key(VK_INSERT, true));
    EXPECT_FALSE(Key(VK_INSERT, false, true));
    // Insert asks about A's parent (the top level as null), Ctrl+Insert about A, Shift+Insert about
    // the top level as TVI_ROOT.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"CanInsertItem null", "CanInsertItem A", "CanInsertItem root"}));
    // None of the three refused keys may leave an item behind or move the caret.
    EXPECT_EQ(Dump(), "B [expanded]\n  B2\n  B1\nA [caret selected]\nC\n");
}

// Sorting differs from renaming, inserting and deleting here: a refusal by the hook does not hand
// the key back.
TEST_F(KeyMapTest, CtrlSIsConsumedEvenWhenSortingIsRefused) {
    Build(kTree);
    tree.SelectItem(Item("C"));
    tree.refused = {"CanSortLevel"};
    EXPECT_TRUE(Key('S', true));
    // The order is still the unsorted one, which shows that the refusal was honoured although the
    // key was taken.
    EXPECT_EQ(Dump(), "B [expanded]\n  B2\n  B1\nA\nC [caret selected]\n");
}

TEST_F(KeyMapTest, DuringALabelEditKeysAreTextEditingKeys) {
    Build(kTree);
    tree.SelectItem(Item("A"));
    ASSERT_TRUE(Key(VK_F2));
    CEdit* pEdit = tree.GetEditControl();
    ASSERT_NE(pEdit, nullptr);
    // This puts the insertion point before the "A" with nothing selected, so Delete has one
    // character to remove.
    pEdit->SetSel(0, 0);
    // Delete removes a character in the edit; Insert and F2 run no handler and are not consumed.
    EXPECT_FALSE(Key(VK_DELETE));
    EXPECT_FALSE(Key(VK_INSERT));
    EXPECT_FALSE(Key(VK_F2));
    EXPECT_FALSE(Key('S', true));  // left to the frame's accelerators
    // The label was the single character "A", so one Delete empties the edit.
    EXPECT_EQ(pEdit->GetWindowText(), u"");
    // The tree still shows A: the edit's text is not stored until it is confirmed, and Delete did
    // not reach the item.
    EXPECT_EQ(Dump(), "B [expanded]\n  B2\n  B1\nA [caret selected]\nC\n");
}

TEST_F(KeyMapTest, EnterDuringALabelEditConfirmsIt) {
    Build(kTree);
    tree.SelectItem(Item("A"));
    ASSERT_TRUE(Key(VK_F2));
    Type(u"Alpha");
    // Drops the entry that starting the edit logged, so that only the confirmation is compared
    // below.
    TakeLog();
    // Enter is consumed here because an edit is running; the table above has it unconsumed without
    // one.
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"CanSetLabel Alpha"}));
    EXPECT_EQ(Dump(), "B [expanded]\n  B2\n  B1\nAlpha [caret selected]\nC\n");
}

TEST_F(KeyMapTest, EscapeDuringALabelEditCancelsIt) {
    Build(kTree);
    tree.SelectItem(Item("A"));
    ASSERT_TRUE(Key(VK_F2));
    Type(u"Alpha");
    TakeLog();
    // Escape throws away the typed "Alpha", and the item keeps its old label.
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_TRUE(TakeLog().empty());  // a cancelled edit asks no hook
    EXPECT_EQ(Dump(), "B [expanded]\n  B2\n  B1\nA [caret selected]\nC\n");
}

// The key map holds pointers to the virtual handlers: an override is reached through it.
class CCountingRenameTree : public CTestTree {
public:
    int nRenames = 0;
    // It does not call the base handler, so no label edit starts that could get in the way of the
    // second call. The true answer is what makes F2 count as consumed.
    bool DoRename(HTREEITEM /*hItem*/) override {
        ++nRenames;
        return true;
    }
};

// Sets up its own windows because the fixture's tree is a plain CTestTree, without the override.
// The tree has no items, and the handler is reached all the same.
TEST(KeyMapDispatch, KeysReachTheMostDerivedHandler) {
    CFakePlatform platform;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, CRect(0, 0, 400, 400), nullptr, 1));
    CCountingRenameTree tree;
    ASSERT_TRUE(tree.Create(EditTreeFixture::kStyle, CRect(0, 0, 200, 180), &parent, 100));
    MSG msg;
    // The message names its window itself, so this test does not depend on the focus.
    msg.hwnd = &tree;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F2;
    EXPECT_TRUE(DispatchInputMessage(msg));
    // The same handler is reached a second way, through the command that a menu would send.
    tree.SendMessage(WM_COMMAND, CEditTreeCtrl::ID_RENAME, 0);
    // One call came from the key and one from the command.
    EXPECT_EQ(tree.nRenames, 2);
    // The child window goes before its parent, as in the fixture's TearDown.
    tree.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace
