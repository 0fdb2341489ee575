// The edit history of the generic editable tree: left-button drags, the deletion notifications of
// what the history holds, the label of a new item, and sorts that a hook refuses in part.
#include "tests/treectrl/edittree_fixture.h"

namespace {

constexpr const char* kTree =
    "A\n"
    "  A2\n"
    "  A1\n"
    "B\n"
    "  B1\n"
    "C\n";

struct HistoryTest : EditTreeFixture {
    void SetUp() override {
        EditTreeFixture::SetUp();
        Build(kTree);
    }
    // Undo gives back the tree as it was before, redo as it was after; answers the log of both.
    void ExpectUndoAndRedo(const std::string& before, const std::string& after) {
        ASSERT_TRUE(tree.Undo());
        EXPECT_EQ(Dump(), before);
        ASSERT_TRUE(tree.Redo());
        EXPECT_EQ(Dump(), after);
    }
};

TEST_F(HistoryTest, LeftButtonDropsAreStepsNamedAfterWhatTheyDid) {
    struct Case {
        const char* name;
        const char* pszDragged;
        const char* pszTarget;
        bool bCtrl;
        const char* pszStep;
        const char* pszAfter;
    };
    const Case cases[] = {
        {"move", "A1", "C", false, "Move", "A [expanded]\n  A2\nB [expanded]\n  B1\nC\nA1 [caret selected]\n"},
        {"copy with Ctrl", "B", "C", true, "Copy",
         "A [expanded]\n  A2\n  A1\nB [expanded]\n  B1\nC\nB [caret selected]\n  B1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.SelectItem(Item("C"));
        const std::string before = Dump();
        if (c.bCtrl) platform.keys.Hold(VK_CONTROL);
        Drag(Item(c.pszDragged), LowerHalf(Item(c.pszTarget)));
        platform.keys.ReleaseAll();
        EXPECT_EQ(Dump(), c.pszAfter);
        ASSERT_NE(tree.GetEditHistory().GetUndoName(), nullptr);
        EXPECT_EQ(Utf8ReplacingInvalid(tree.GetEditHistory().GetUndoName()), c.pszStep);
        TakeLog();
        ASSERT_TRUE(tree.Undo());
        // The dragged item comes back as the caret; nothing is reported deleted while it can be redone.
        EXPECT_EQ(tree.GetSelectedItem(), Item(c.pszDragged));
        ASSERT_TRUE(tree.Redo());
        EXPECT_EQ(Dump(), c.pszAfter);
        for (const std::string& entry : TakeLog()) EXPECT_EQ(entry.rfind("delete", 0), std::string::npos) << entry;
        ASSERT_TRUE(tree.Undo());
        tree.SelectItem(Item("C"));
        EXPECT_EQ(Dump(), before);
        tree.GetEditHistory().Clear();
    }
}

TEST_F(HistoryTest, ANewEditAfterAnUndoDeletesWhatTheUndoneStepsHeld) {
    tree.SelectItem(Item("B"));
    Drag(Item("B"), LowerHalf(Item("C")));  // a move: the copy is new, the source is held
    ASSERT_TRUE(tree.Undo());
    tree.SelectItem(Item("C"));
    TakeLog();
    ASSERT_TRUE(Key(VK_DELETE));
    // The undone move's copy can never come back: it is reported deleted when the new step comes.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"CanDeleteItem C", "selchanged B", "delete B", "delete B1"}));
    EXPECT_FALSE(tree.CanRedo());
    ExpectUndoAndRedo("A [expanded]\n  A2\n  A1\nB [expanded]\n  B1\nC [caret selected]\n",
                      "A [expanded]\n  A2\n  A1\nB [caret selected expanded]\n  B1\n");
}

TEST_F(HistoryTest, ANewItemKeepsTheLabelItWasGivenAndACancelledOneItsFirstLabel) {
    for (const std::u16string& typed : {std::u16string(u"New"), std::u16string()}) {
        tree.SelectItem(Item("B1"));
        ASSERT_TRUE(Key(VK_INSERT));
        if (!typed.empty()) Type(typed);
        Key(typed.empty() ? VK_ESCAPE : VK_RETURN);
        const std::string after = Dump();
        EXPECT_EQ(Utf8ReplacingInvalid(tree.GetEditHistory().GetUndoName()), "New Item");
        ExpectUndoAndRedo("A [expanded]\n  A2\n  A1\nB [expanded]\n  B1 [caret selected]\nC\n", after);
        ASSERT_TRUE(tree.Undo());
    }
    EXPECT_FALSE(tree.CanUndo()) << "the label typed into a new item is no step of its own";
}

TEST_F(HistoryTest, ASortOfASubtreeIsOneStepAlsoWhenAHookRefusesALevel) {
    Build("Z\n  Z2\n  Z1\nY\n");
    tree.refused.insert("CanSortLevel A");
    tree.SelectItem(Item("A"));
    const std::string before = Dump();
    tree.DoSortLevelAndBelow(Item("A"));
    const std::string after = Dump();
    EXPECT_EQ(after, "A [caret selected expanded]\n  A1\n  A2\nB [expanded]\n  B1\nC\nZ [expanded]\n  Z1\n  Z2\nY\n");
    EXPECT_EQ(tree.GetEditHistory().GetStepCount(), 1u);
    ExpectUndoAndRedo(before, after);
    // A sort that changes nothing is no step.
    tree.DoSortLevel(Item("A1"));
    EXPECT_EQ(tree.GetEditHistory().GetStepCount(), 1u);
}

}  // namespace
