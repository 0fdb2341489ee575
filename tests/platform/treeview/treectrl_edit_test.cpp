#include "tests/platform/treeview/treectrl_fixture.h"

using ::testing::ElementsAre;

namespace {

struct EditTest : TreeFixture {
    HTREEITEM hItem = nullptr;
    // The base SetUp has to run first, because it creates the window that Add inserts into.
    void SetUp() override {
        TreeFixture::SetUp();
        hItem = Add(u"old");
        Add(u"other");
    }
    // Sends one WM_CHAR per UTF-16 unit, so a character outside the basic plane would arrive as
    // two messages. Typing replaces the current selection.
    void Type(CEdit* pEdit, std::u16string_view text) {
        for (char16_t ch : text) pEdit->SendMessage(WM_CHAR, ch, 1);
    }
};

TEST_F(EditTest, ConfirmedTextIsStoredOnlyWhenTheEndAnswerIsNonzero) {
    CEdit* pEdit = tree.EditLabel(hItem);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(tree.GetEditControl(), pEdit);
    EXPECT_EQ(CWnd::GetFocus(), pEdit);
    EXPECT_EQ(pEdit->GetWindowText(), u"old");
    int nStart = 0, nEnd = 0;
    pEdit->GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nEnd, 3) << "the whole label starts selected";
    // The whole label is selected, so the typed text replaces "old" instead of being added to it.
    Type(pEdit, u"new");
    pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(tree.GetItemText(hItem), u"new");
    EXPECT_EQ(CWnd::GetFocus(), &tree) << "the focus returns to the tree";
    // A zero answer from the end handler discards the text. The handler still receives it, as the
    // last log entry shows.
    tree.nEndEditResult = 0;
    pEdit = tree.EditLabel(hItem);
    ASSERT_NE(pEdit, nullptr);
    Type(pEdit, u"kept out");
    // The argument is the cancel flag: FALSE confirms the text and TRUE drops it.
    tree.EndEditLabelNow(FALSE);
    EXPECT_EQ(tree.GetItemText(hItem), u"new");
    // The end entries name the item by its stored label, still the old one, which shows that the
    // handler runs before the text is stored.
    EXPECT_THAT(TakeLog(), ElementsAre("beginedit old", "endedit old new", "beginedit new", "endedit new kept out"));
}

TEST_F(EditTest, EscapeCancelsAndFocusLossConfirms) {
    CEdit* pEdit = tree.EditLabel(hItem);
    ASSERT_NE(pEdit, nullptr);
    Type(pEdit, u"x");
    pEdit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(tree.GetItemText(hItem), u"old");
    pEdit = tree.EditLabel(hItem);
    ASSERT_NE(pEdit, nullptr);
    Type(pEdit, u"y");
    // Moving the focus to the parent ends the edit like Return does. The log tells the two endings
    // apart: a cancelled edit carries a null text, a confirmed one the typed text.
    parent.SetFocus();
    EXPECT_EQ(tree.GetItemText(hItem), u"y");
    EXPECT_THAT(TakeLog(), ElementsAre("beginedit old", "endedit old (null)", "beginedit old", "endedit old y"));
}

TEST_F(EditTest, RefusedBeginAnswersNoEdit) {
    // A nonzero answer to the begin notification refuses the edit. No end notification follows,
    // and there is nothing for EndEditLabelNow to end.
    tree.nBeginEditResult = 1;
    EXPECT_EQ(tree.EditLabel(hItem), nullptr);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_FALSE(tree.EndEditLabelNow(FALSE));
    EXPECT_THAT(TakeLog(), ElementsAre("beginedit old"));
}

TEST_F(EditTest, DeletingTheEditedItemCancelsTheEdit) {
    ASSERT_NE(tree.EditLabel(hItem), nullptr);
    tree.DeleteItem(hItem);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    // The edit ends before the item is reported deleted, so the end handler can still read the
    // item's label.
    EXPECT_THAT(TakeLog(), ElementsAre("beginedit old", "endedit old (null)", "delete old"));
}

TEST_F(EditTest, AnEndHandlerMayStartANewEditFromInsideTheEditsOwnKey) {
    // The handler of the end restarts editing, as an editor does for a refused name.
    struct Restarting : RecordingTree {
        // Limits the restart to one. Without it, every end of an edit would open the next one.
        bool bRestarted = false;
        void OnEndLabelEdit(NMHDR* p, LRESULT* r) override {
            *r = 0;
            if (!bRestarted) {
                bRestarted = true;
                // Runs while the first edit control is still handling its Return key, so that
                // control must outlive the call and the new edit needs a control of its own.
                EditLabel(reinterpret_cast<NMTVDISPINFO*>(p)->item.hItem);
            }
        }
    } restarting;
    ASSERT_TRUE(restarting.Create(kStyle, CRect(0, 0, 100, 100), &parent, 7));
    const HTREEITEM h = restarting.InsertItem(u"item");
    CEdit* pEdit = restarting.EditLabel(h);
    ASSERT_NE(pEdit, nullptr);
    pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    ASSERT_NE(restarting.GetEditControl(), nullptr);
    // The old pointer is only compared here, never dereferenced, since its edit has ended.
    EXPECT_NE(restarting.GetEditControl(), pEdit);
    restarting.DestroyWindow();
}

// One run of the edit control: text and selection to start from, the input, and the text and caret
// that must result. Equal selection ends mean a plain caret. Positions count UTF-16 units.
struct EditKeyCase {
    std::u16string_view initial;
    int nSelStart, nSelEnd;
    std::vector<UINT> keys;  // virtual keys sent before the typed characters
    std::u16string_view typed;
    std::u16string_view expected;
    int nCaret;
};

TEST(EditKeysTest, KeysEditTheTextAroundTheCaret) {
    const EditKeyCase cases[] = {
        {u"abc", 3, 3, {VK_BACK}, u"", u"ab", 2},        {u"abc", 0, 0, {VK_DELETE}, u"", u"bc", 0},
        {u"abc", 0, 3, {VK_BACK}, u"", u"", 0},          {u"abc", 0, 3, {}, u"x", u"x", 1},
        {u"abc", 3, 3, {VK_HOME}, u"x", u"xabc", 1},     {u"abc", 0, 0, {VK_END, VK_LEFT}, u"x", u"abxc", 3},
        {u"abc", 1, 2, {VK_RIGHT}, u"x", u"abxc", 3},    {u"abc", 0, 0, {VK_LEFT, VK_BACK}, u"", u"abc", 0},
        {u"a\U0001F600", 3, 3, {VK_BACK}, u"", u"a", 1}, {u"a\U0001F600b", 1, 1, {VK_RIGHT}, u"x", u"a\U0001F600xb", 4},
    };
    CEdit edit;
    ASSERT_TRUE(edit.Create(0, CRect(0, 0, 50, 20), nullptr, 1));
    for (const EditKeyCase& c : cases) {
        edit.SetWindowText(c.initial);
        edit.SetSel(c.nSelStart, c.nSelEnd);
        for (UINT key : c.keys) edit.SendMessage(WM_KEYDOWN, key, 1);
        for (char16_t ch : c.typed) edit.SendMessage(WM_CHAR, ch, 1);
        EXPECT_EQ(edit.GetWindowText(), c.expected) << Utf8ReplacingInvalid(c.initial);
        EXPECT_EQ(edit.GetCaretIndex(), c.nCaret) << Utf8ReplacingInvalid(c.initial);
    }
    edit.SendMessage(WM_CHAR, 0x08, 1);  // control characters are not text
    edit.SetSel(-1, 0);
    edit.SetSel(10, 99);  // clamps
    int nStart = 0, nEnd = 0;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(nEnd, edit.GetWindowTextLength());
    edit.DestroyWindow();
}

}  // namespace
