// Undo and Redo of the XML tree's edits: each kind of edit is one step that undo takes back to
// the tree as it was (labels, order, places, expansion, caret) and redo replays; the Edit menu
// entries follow the history; the modified flag and the captions' "*" follow it across saves; and a random run of
// edits undone to the start gives back the opened tree.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "platform/docview/frame.h"
#include "tests/support/treedump.h"

#include <functional>
#include <random>

namespace {

// m, d and b are out of order at two levels; m is an element with attributes and children.
constexpr char kDocument[] = "<r a='1'><m x='2'><c/><a/></m><d/><b/></r>";

// What Dump gives for kDocument: two spaces a level, and under each element both groups, even when
// they are empty. Collapsed branches are included, so the text is the same whatever is expanded.
constexpr char kTree[] =
    "r\n  Attributes\n    a=1\n  Child Nodes ...\n"
    "    m\n      Attributes\n        x=2\n      Child Nodes ...\n"
    "        c\n          Attributes\n          Child Nodes ...\n"
    "        a\n          Attributes\n          Child Nodes ...\n"
    "    d\n      Attributes\n      Child Nodes ...\n"
    "    b\n      Attributes\n      Child Nodes ...\n";

// Replaces the first occurrence alone and returns the text unchanged if there is none. The line
// break in patterns such as "    d\n" keeps them from matching a longer label that begins with the
// same letter.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// kTop, kM, kD and kB joined in this order give kTree. The sort and move cases put the same blocks
// together in another order.
constexpr char kTop[] = "r\n  Attributes\n    a=1\n  Child Nodes ...\n";
constexpr char kM[] =
    "    m\n      Attributes\n        x=2\n      Child Nodes ...\n"
    "        c\n          Attributes\n          Child Nodes ...\n"
    "        a\n          Attributes\n          Child Nodes ...\n";
constexpr char kD[] = "    d\n      Attributes\n      Child Nodes ...\n";
constexpr char kB[] = "    b\n      Attributes\n      Child Nodes ...\n";

// The tree's items and expansion, without the caret and the selection.
std::string DumpShape(const CTreeCtrl& tree) {
    // Used where the caret has moved for reasons outside the history, such as a Select in the
    // test, so that a full dump would differ although the edits were undone.
    std::string dump = DumpTree(tree);
    for (const char* pszMark : {" [caret selected expanded]", " [caret selected]", " [selected expanded]",
                                " [caret expanded]", " [selected]", " [caret]"}) {
        const std::string mark = pszMark;
        // The expansion mark must survive: " [caret expanded]" becomes " [expanded]", while "
        // [caret]" disappears.
        const std::string kept = mark.find("expanded") != std::string::npos ? " [expanded]" : "";
        // The search goes on from the same place after a replacement. It comes to an end because "
        // [expanded]" is not itself one of the marks.
        for (std::size_t at = dump.find(mark); at != std::string::npos; at = dump.find(mark, at)) {
            dump.replace(at, mark.size(), kept);
        }
    }
    return dump;
}

class UndoTest : public ViewTest {
protected:
    // The menu entry of nID as the menu bar shows it now: its text, "(grayed)" when disabled.
    std::string EditEntry(UINT nID) {
        auto* pFrame = dynamic_cast<CFrameWnd*>(m_pApp->m_pMainWnd);
        // Brings the entries up to date first, since their text and grayed state depend on the
        // history at this moment.
        pFrame->UpdateMenuBarState();
        std::u16string text;
        pFrame->GetMenu()->GetMenuString(nID, text, MF_BYCOMMAND);
        const bool bGrayed = (pFrame->GetMenu()->GetMenuState(nID, MF_BYCOMMAND) & MF_GRAYED) != 0;
        return Utf8ReplacingInvalid(text) + (bGrayed ? " (grayed)" : "");
    }
    // The child group of the element item labelled pszElement.
    HTREEITEM ChildGroupOf(const char* pszElement) const {
        // An element's first child is its attribute group and the next one its child group. The
        // label "Child Nodes ..." occurs under each element and could not tell them apart.
        return Tree().GetNextSiblingItem(Tree().GetChildItem(Item(pszElement)));
    }
    // Adds the item to the selection by its state alone, leaving the caret on the item selected
    // before.
    void SelectAlso(const char* pszLabel) { Tree().SetItemState(Item(pszLabel), TVIS_SELECTED, TVIS_SELECTED); }
    // Gives up an open label edit and clears the modified flag, so that closing has no changes to
    // ask about. The check that no document is left keeps one case from running into the next.
    void CloseDocument() {
        if (Tree().GetEditControl()) Key(VK_ESCAPE);
        Doc()->SetModifiedFlag(FALSE);
        Command(ID_FILE_CLOSE);
        ASSERT_TRUE(Documents().empty());
    }
};

TEST_F(UndoTest, EveryKindOfEditIsOneStepThatUndoTakesBackAndRedoReplays) {
    struct Case {
        const char* name;
        // A function rather than an item, because the table is built before the document is opened
        // and each case opens it anew.
        std::function<HTREEITEM()> caret;
        // Left false where the test is about a group that is collapsed when the edit starts.
        bool bExpandAll;
        std::function<void()> action;
        const char* pszStep;
        std::string after;
    };
    // Returns a function that looks the label up when it is called. The pointer is captured by
    // value, since the outer call is over by then.
    const auto item = [this](const char* pszLabel) { return [this, pszLabel] { return Item(pszLabel); }; };
    const auto group = [this](const char* pszElement) {
        return [this, pszElement] { return ChildGroupOf(pszElement); };
    };
    const Case cases[] = {
        {"rename", item("d"), true,
         [this] {
             Key(VK_F2);
             TypeAndConfirm(u"dd");
         },
         "Rename", Replace(kTree, "    d\n", "    dd\n")},
        {"rename to a reserved label", item("d"), true,
         [this] {
             // Typed by hand, a reserved label is accepted as a rename, whereas Replace All
             // refuses the same word.
             Key(VK_F2);
             TypeAndConfirm(u"Value");
         },
         "Rename", Replace(kTree, "    d\n", "    Value\n")},
        {"new attribute, named as it is made", item("a=1"), true,
         [this] {
             Key(VK_INSERT);
             TypeAndConfirm(u"n=1");
         },
         "New Item", Replace(kTree, "    a=1\n", "    a=1\n    n=1\n")},
        {"new element with its groups", group("m"), true, [this] { Key(VK_INSERT, true); }, "New Item",
         Replace(kTree, "    d\n", "        Edit\n          Attributes\n          Child Nodes ...\n    d\n")},
        {"new element into a collapsed group", group("c"), false,
         [this] {
             // The group of c starts out collapsed. As the dumps compared after the undo include
             // the expansion marks, undo must also restore which branches were open.
             Key(VK_INSERT, true);
             TypeAndConfirm(u"leaf");
         },
         "New Item",
         Replace(kTree, "        c\n          Attributes\n          Child Nodes ...\n",
                 "        c\n          Attributes\n          Child Nodes ...\n"
                 "            leaf\n              Attributes\n              Child Nodes ...\n")},
        {"delete an element with its subtree", item("m"), true,
         [this] {
             // The answer is queued before the key, because the question is asked while the key is
             // being handled.
             m_platform.messageBox.Answer(IDYES);
             Key(VK_DELETE);
         },
         "Delete",
         Replace(kTree,
                 "    m\n      Attributes\n        x=2\n      Child Nodes ...\n"
                 "        c\n          Attributes\n          Child Nodes ...\n"
                 "        a\n          Attributes\n          Child Nodes ...\n",
                 "")},
        {"delete a selection", item("d"), true,
         [this] {
             // Two items are deleted by one key press and one answer, and a single undo must bring
             // back both.
             SelectAlso("b");
             m_platform.messageBox.Answer(IDYES);
             Key(VK_DELETE);
         },
         "Delete", Replace(Replace(kTree, kD, ""), kB, "")},
        {"sort a level", item("d"), true, [this] { Tree().DoSortLevel(Item("d")); }, "Sort",
         std::string(kTop) + kB + kD + kM},
        {"sort a level and below", item("d"), true, [this] { Tree().DoSortLevelAndBelow(Item("m")); }, "Sort",
         std::string(kTop) + kB + kD + Replace(kM, "        c\n          Attributes\n          Child Nodes ...\n", "") +
             "        c\n          Attributes\n          Child Nodes ...\n"},
        {"right-button move", item("b"), true,
         [this] {
             // The choice is set before the drag, as the menu opens when the button is released.
             // The drop on the upper half of m puts b above it.
             m_platform.menus.Choose(CEditTreeCtrl::ID_DROP_MOVE);
             RightDrag(Item("b"), UpperHalf(Item("m")));
         },
         "Move", Replace(Replace(kTree, kB, ""), "    m\n", std::string(kB) + "    m\n")},
        {"right-button copy", item("b"), true,
         [this] {
             m_platform.menus.Choose(CEditTreeCtrl::ID_DROP_COPY);
             RightDrag(Item("b"), UpperHalf(Item("m")));
         },
         "Copy", Replace(kTree, "    m\n", std::string(kB) + "    m\n")},
        {"move of two items", item("d"), true,
         [this] {
             SelectAlso("b");
             // Drops d while b is selected too, so both move. They arrive above m in their tree
             // order, d before b; the last argument is false for a move and true for a copy.
             Tree().DropItem(Item("d"), Item("m"), CEditTreeCtrl::DROP_ABOVE, false);
         },
         "Move", Replace(Replace(Replace(kTree, kD, ""), kB, ""), "    m\n", std::string(kD) + kB + "    m\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(kDocument), nullptr);
        if (c.bExpandAll) ExpandAll(Tree());
        Select(c.caret());
        // Taken after the caret is set and with caret, selection and expansion marks, so the
        // comparison after the undo covers those as well as the labels.
        const std::string before = DumpTree(Tree());
        EXPECT_EQ(EditEntry(ID_EDIT_UNDO), "&Undo\tCtrl+Z (grayed)");

        c.action();
        // A new item opens its label for editing. Where the action did not name it, it is called
        // Edit here, which is the label the expected text of that case contains. The edit must end
        // before the history is looked at.
        if (Tree().GetEditControl()) TypeAndConfirm(u"Edit");
        EXPECT_EQ(Dump(), c.after);
        // A second dump with the marks, against which redo is compared; c.after has the labels and
        // their order alone.
        const std::string after = DumpTree(Tree());
        EXPECT_EQ(EditEntry(ID_EDIT_UNDO), std::string("&Undo ") + c.pszStep + "\tCtrl+Z");
        EXPECT_EQ(EditEntry(ID_EDIT_REDO), "&Redo\tCtrl+Y (grayed)");

        Command(ID_EDIT_UNDO);
        EXPECT_EQ(DumpTree(Tree()), before);
        // Gray again after one undo: this is what shows that the whole edit was a single step.
        EXPECT_EQ(EditEntry(ID_EDIT_UNDO), "&Undo\tCtrl+Z (grayed)");
        EXPECT_EQ(EditEntry(ID_EDIT_REDO), std::string("&Redo ") + c.pszStep + "\tCtrl+Y");

        Command(ID_EDIT_REDO);
        EXPECT_EQ(DumpTree(Tree()), after);
        EXPECT_EQ(Dump(), c.after);
        CloseDocument();
    }
}

// Shift+Insert makes a root item in a tree without any. The undo must lead back to a tree with no
// items at all and an unmodified document, which has no root for the history to hold on to.
TEST_F(UndoTest, TheFirstElementOfAnEmptyDocumentIsUndoneAndRedone) {
    ASSERT_NE(New(), nullptr);
    Key(VK_INSERT, false, true);
    TypeAndConfirm(u"top");
    const std::string after = DumpTree(Tree());
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(DumpTree(Tree()), "");
    EXPECT_FALSE(Doc()->IsModified());
    Command(ID_EDIT_REDO);
    EXPECT_EQ(DumpTree(Tree()), after);
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(UndoTest, StepsAreUndoneLastFirstAndANewEditClearsTheRedoSteps) {
    ASSERT_NE(Open(kDocument), nullptr);
    ExpandAll(Tree());
    // Without caret and selection, because the test itself selects other items before it gets back
    // to this state.
    const std::string opened = DumpShape(Tree());
    Select(Item("d"));
    Key(VK_F2);
    TypeAndConfirm(u"d2");
    const std::string renamed = DumpTree(Tree());
    // The caret stays on d2 through the sort, so the Delete key below removes d2. The history then
    // holds Rename, Sort and Delete.
    Tree().DoSortLevel(Item("d2"));
    m_platform.messageBox.Answer(IDYES);
    Key(VK_DELETE);
    EXPECT_EQ(EditEntry(ID_EDIT_UNDO), "&Undo Delete\tCtrl+Z");

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(EditEntry(ID_EDIT_UNDO), "&Undo Sort\tCtrl+Z");
    Command(ID_EDIT_UNDO);
    // Delete and Sort are undone here, the rename is not, so the tree must match the dump taken
    // right after the rename, caret included.
    EXPECT_EQ(DumpTree(Tree()), renamed);
    EXPECT_EQ(EditEntry(ID_EDIT_REDO), "&Redo Sort\tCtrl+Y");

    Select(Item("a=1"));
    Key(VK_F2);
    TypeAndConfirm(u"a=2");
    // Until now Sort and Delete could be redone. The new rename drops both, as they belong to a
    // tree that no longer exists.
    EXPECT_EQ(EditEntry(ID_EDIT_REDO), "&Redo\tCtrl+Y (grayed)");
    // Two undos are enough to reach the start: one for a=2 and one for d2.
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(DumpShape(Tree()), opened);
    EXPECT_EQ(Dump(), kTree);
    EXPECT_EQ(EditEntry(ID_EDIT_UNDO), "&Undo\tCtrl+Z (grayed)");
}

TEST_F(UndoTest, UndoAndRedoWaitForALabelEditToEnd) {
    ASSERT_NE(Open(kDocument), nullptr);
    Select(Item("r"));
    Key(VK_F2);
    TypeAndConfirm(u"root");
    // Opens a second edit on the root, this time without ending it, while the first rename is
    // already in the history.
    Key(VK_F2);
    ASSERT_NE(Tree().GetEditControl(), nullptr);
    // The step is there but not offered, since undoing would change the tree under the open edit.
    // The command sent directly must have no effect either.
    EXPECT_EQ(EditEntry(ID_EDIT_UNDO), "&Undo\tCtrl+Z (grayed)");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetRootItem())), "root");
    // Cancelling adds no step, so the entry offers the same Rename again.
    Key(VK_ESCAPE);
    EXPECT_EQ(EditEntry(ID_EDIT_UNDO), "&Undo Rename\tCtrl+Z");
    EXPECT_TRUE(Key('Z', true)) << "Ctrl+Z is the accelerator of Undo";
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetRootItem())), "r");
    EXPECT_TRUE(Key('Y', true)) << "Ctrl+Y is the accelerator of Redo";
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetRootItem())), "root");
}

TEST_F(UndoTest, TheModifiedFlagFollowsTheHistoryAcrossSaves) {
    ASSERT_NE(Open(kDocument), nullptr);
    ExpandAll(Tree());
    const auto rename = [this](const char* pszFrom, const char16_t* pszTo) {
        Select(Item(pszFrom));
        Key(VK_F2);
        TypeAndConfirm(pszTo);
    };
    struct Step {
        const char* name;
        std::function<void()> run;
        bool bModified;
    };
    // The steps build on each other and cannot be reordered. Count the edits from the opened tree:
    // the first save is made at 1, so the undo to 0 is modified and the redo to 1 is not. The
    // rename of m at 0 drops the saved state from the history; going back to 0 then still differs
    // from the file, which has d1, until the second save.
    const Step steps[] = {
        {"rename", [&] { rename("d", u"d1"); }, true},
        {"undo to the opened state", [&] { Command(ID_EDIT_UNDO); }, false},
        {"redo away from it", [&] { Command(ID_EDIT_REDO); }, true},
        {"save", [&] { Command(ID_FILE_SAVE); }, false},
        {"undo an edit made before the save", [&] { Command(ID_EDIT_UNDO); }, true},
        {"redo back to the saved state", [&] { Command(ID_EDIT_REDO); }, false},
        {"another rename", [&] { rename("b", u"b1"); }, true},
        {"undo to the saved state", [&] { Command(ID_EDIT_UNDO); }, false},
        {"undo past it", [&] { Command(ID_EDIT_UNDO); }, true},
        {"a new edit where the saved state could only be redone", [&] { rename("m", u"m1"); }, true},
        {"undo to the opened state, which is not the file any more", [&] { Command(ID_EDIT_UNDO); }, true},
        {"save again", [&] { Command(ID_FILE_SAVE); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        // IsModified gives a BOOL, so it is compared with FALSE to get a bool that matches the
        // table.
        EXPECT_EQ(Doc()->IsModified() != FALSE, step.bModified);
        // The window's caption and the main caption of the active document show it as well.
        const std::string title = step.bModified ? "doc.xml *" : "doc.xml";
        EXPECT_EQ(Utf8ReplacingInvalid(View().GetParentFrame()->GetWindowText()), title);
        EXPECT_EQ(Utf8ReplacingInvalid(dynamic_cast<CFrameWnd*>(m_pApp->m_pMainWnd)->GetWindowText()),
                  "TVelquin - " + title);
    }
    // The last save was made with both renames undone, so the file has d again and not the d1 of
    // the first save.
    EXPECT_EQ(FileXml(PathIn("doc.xml")), "<r a='1'><m x='2'><c/><a/></m><d/><b/></r>");
}

TEST_F(UndoTest, EachWindowHasItsOwnHistory) {
    ASSERT_NE(Open(kDocument), nullptr);
    // Kept as a reference, because View() returns the new window's view once that is open.
    CTVelquinView& first = View();
    Select(Item("r"));
    Key(VK_F2);
    TypeAndConfirm(u"first");
    Command(ID_WINDOW_NEW);
    ASSERT_NE(&View(), &first);
    EXPECT_EQ(EditEntry(ID_EDIT_UNDO), "&Undo\tCtrl+Z (grayed)") << "the new window has no steps";
    // Goes to the new window, whose history is empty, so the rename made in the first must remain.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Utf8ReplacingInvalid(first.GetTreeCtrl().GetItemText(first.GetTreeCtrl().GetRootItem())), "first");
    // The document stays modified while one window's tree differs from the file.
    EXPECT_TRUE(Doc()->IsModified());
    // Called on the view itself, since a command would reach the active window instead.
    first.OnEditUndo();
    EXPECT_FALSE(Doc()->IsModified());
}

// Random edits of every kind, undone to the start, give back the opened tree; redone to the end,
// the edited one. The seed is fixed so that a failure repeats.
TEST_F(UndoTest, ARandomRunOfEditsUndoneToTheStartGivesBackTheOpenedTree) {
    ASSERT_NE(Open("<r a='1' b='2'><p q='1'><x/><y z='3'><w/></y></p><s/><t><u/><v/></t><k/></r>"), nullptr);
    ExpandAll(Tree());
    const std::string opened = DumpShape(Tree());
    std::mt19937 random(20261215);
    // Gives an index from 0 to n - 1. n must not be 0, as n - 1 would wrap around to the largest
    // value; the item list meets this because the root is left out of the deletions.
    const auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    // Lists the rows shown. With the tree expanded before each round, these are the items of the
    // whole tree.
    const auto items = [this] {
        std::vector<HTREEITEM> vec;
        for (HTREEITEM h = Tree().GetRootItem(); h; h = Tree().GetNextVisibleItem(h)) vec.push_back(h);
        return vec;
    };
    const char16_t* const labels[] = {u"e", u"f=1", u"g", u"Z", u"a=9"};
    // A label refused (a second attribute of a name) keeps its edit open: the user gives it up.
    const auto confirm = [&] {
        TypeAndConfirm(labels[pick(std::size(labels))]);
        if (Tree().GetEditControl()) Key(VK_ESCAPE);
        // Drops the message a refused label may have raised, so that it is not taken for an
        // unexpected one at the end of the test.
        m_platform.messageBox.TakeUnexpected();
    };
    int nSteps = 0;
    for (int i = 0; i < 100; ++i) {
        std::vector<HTREEITEM> vecItems = items();
        const HTREEITEM h = vecItems[pick(vecItems.size())];
        Select(h);
        // True for the group items, which are neither renamed nor deleted below; they may still be
        // sorted, moved or used as targets.
        const bool bReserved = IsReservedLabel(Tree().GetItemText(h));
        // 0 to 4 stand for one kind of edit each, while 5 and 6 both reach the default, so drops
        // come up twice as often. A round may also end without a step.
        switch (pick(7)) {
            case 0:
                if (!bReserved && Key(VK_F2)) confirm();
                break;
            case 1:
                // One time in two with Ctrl, for a child instead of a sibling. Where nothing can
                // be inserted no edit opens, hence the check that follows.
                Key(VK_INSERT, pick(2) == 0);
                if (Tree().GetEditControl()) confirm();
                break;
            case 2:
                if (bReserved || h == Tree().GetRootItem()) break;
                m_platform.messageBox.Answer(IDYES);
                Key(VK_DELETE);
                break;
            case 3:
                Tree().DoSortLevel(h);
                break;
            case 4:
                Tree().DoSortLevelAndBelow(h);
                break;
            default: {
                // The target may be h itself or an item below it; nothing is filtered here, so
                // DropItem has to cope with such pairs.
                const HTREEITEM hTarget = vecItems[pick(vecItems.size())];
                Tree().DropItem(h, hTarget, static_cast<CEditTreeCtrl::EDropHint>(pick(3)), pick(2) == 0);
                break;
            }
        }
        // Opens branches that an edit left or made collapsed, so that the next round can pick from
        // them and the final dumps do not differ in expansion alone.
        ExpandAll(Tree());
        nSteps = static_cast<int>(Tree().GetEditHistory().GetStepCount());
    }
    // Guards against a run in which nearly all edits were refused, which would pass the
    // comparisons below without testing much.
    ASSERT_GT(nSteps, 20) << "the run made edits";
    const std::string edited = DumpShape(Tree());
    while (Tree().CanUndo()) Command(ID_EDIT_UNDO);
    EXPECT_EQ(DumpShape(Tree()), opened);
    // Back at the opened state the document must also count as unmodified, as it was never saved
    // in between.
    EXPECT_FALSE(Doc()->IsModified());
    while (Tree().CanRedo()) Command(ID_EDIT_REDO);
    EXPECT_EQ(DumpShape(Tree()), edited);
}

}  // namespace
