// The write-back that reads only what the edits since the model last held the tree reached: for
// each kind of edit a user makes, the model it writes is the one a walk of the whole tree writes,
// so an edit whose touches went unrecorded shows as a difference; and every change that did not go
// through the edit history makes the next write-back read the whole tree.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "platform/core/findbar.h"
#include "platform/docview/frame.h"
#include "treectrl/edittreectrl.h"
#include "view/viewcommands.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr char kDocument[] =
    "<r a='1'><m x='2'><c k='v'>text</c><a/></m><d><e/><f y='3'/></d><b>words</b><!-- note --><g><h/></g></r>";

class NarrowedWriteBackTest : public ViewTest {
protected:
    HTREEITEM ChildGroupOf(const char* pszElement) const {
        return Tree().GetNextSiblingItem(Tree().GetChildItem(Item(pszElement)));
    }
    void Rename(const char* pszLabel, const std::u16string& text) {
        Select(Item(pszLabel));
        Key(VK_F2);
        TypeAndConfirm(text);
    }
    void Delete(const char* pszLabel) {
        Select(Item(pszLabel));
        m_platform.messageBox.Answer(IDYES);
        Key(VK_DELETE);
    }
    void Drop(const char* pszFrom, const char* pszOnto, bool bCopy) {
        Select(Item(pszFrom));
        Tree().DropItem(Item(pszFrom), Item(pszOnto), CEditTreeCtrl::DROP_ABOVE, bCopy);
    }
    void Clipboard(const char* pszFrom, UINT nCommand, const char* pszTo) {
        Select(Item(pszFrom));
        ASSERT_TRUE(Command(nCommand));
        Select(Item(pszTo));
        ASSERT_TRUE(Command(ID_EDIT_PASTE));
    }
    std::string Model() const { return ModelXml(*Doc()->GetParser()); }

    // Writes the tree back as narrowed, then again reading the whole tree: both give one model,
    // and it is not the one before the edit.
    void ExpectNarrowedAsWhole(const std::string& before) {
        ASSERT_TRUE(View().WritesBackOnlyEdited());
        ASSERT_TRUE(View().WriteTreeToDocument());
        const std::string narrowed = Model();
        EXPECT_NE(narrowed, before) << "the edit changed nothing";
        View().GetTreeTouches().Abandon();
        ASSERT_FALSE(View().WritesBackOnlyEdited());
        ASSERT_TRUE(View().WriteTreeToDocument());
        EXPECT_EQ(narrowed, Model());
    }
};

TEST_F(NarrowedWriteBackTest, EveryKindOfEditWritesTheModelThatTheWholeTreeWrites) {
    struct Case {
        const char* name;
        // Each step is written back and compared before the next one.
        std::vector<std::function<void()>> steps;
    };
    TFindRequest replace;
    replace.text = u"y";
    replace.replacement = u"z";
    replace.scope = EReplaceScope::Names;
    const Case cases[] = {
        {"element rename", {[this] { Rename("d", u"dd"); }}},
        {"attribute value", {[this] { Rename("y=3", u"y=4"); }}},
        {"element text", {[this] { Rename("b=words", u"b=other"); }}},
        {"new attribute", {[this] {
             Select(Item("x=2"));
             Key(VK_INSERT);
             TypeAndConfirm(u"n=1");
         }}},
        {"new element", {[this] {
             Select(ChildGroupOf("g"));
             Key(VK_INSERT, true);
             TypeAndConfirm(u"leaf=t");
         }}},
        // A check after an edit writes the tree back while the new item's label is typed.
        {"new element written back before its label is typed",
         {[this] {
              Select(ChildGroupOf("g"));
              Key(VK_INSERT, true);
          },
          [this] { TypeAndConfirm(u"leaf=t"); }}},
        {"delete an element with its subtree", {[this] { Delete("m"); }}},
        {"delete an attribute", {[this] { Delete("y=3"); }}},
        {"sort a level", {[this] { Tree().DoSortLevel(Item("d")); }}},
        {"sort a level and below", {[this] { Tree().DoSortLevelAndBelow(Item("m")); }}},
        {"move among siblings", {[this] { Drop("b=words", "m", false); }}},
        {"move into another parent", {[this] { Drop("f", "h", false); }}},
        {"copy into another parent", {[this] { Drop("c=text", "h", true); }}},
        {"copy twice, then save and move the source",
         {[this] {
              Drop("c=text", "h", true);
              Drop("c=text", "e", true);
          },
          [this] { Drop("c=text", "b=words", false); }}},
        {"copy and paste", {[this] { Clipboard("c=text", ID_EDIT_COPY, "h"); }}},
        {"cut and paste", {[this] { Clipboard("c=text", ID_EDIT_CUT, "h"); }}},
        {"replace all", {[this, &replace] { EXPECT_EQ(View().ReplaceAll(replace), 1u); }}},
        {"undo and redo past saves",
         {[this] { Rename("e", u"ee"); }, [this] { Command(ID_EDIT_UNDO); }, [this] { Command(ID_EDIT_REDO); }}},
        {"undo of a delete and of a move",
         {[this] {
              Delete("d");
              Drop("b=words", "m", false);
          },
          [this] {
              Command(ID_EDIT_UNDO);
              Command(ID_EDIT_UNDO);
          }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(kDocument), nullptr);
        ExpandAll(Tree());
        for (const auto& step : c.steps) {
            const std::string before = Model();
            step();
            ExpectNarrowedAsWhole(before);
        }
        Doc()->SetModifiedFlag(FALSE);
        Command(ID_FILE_CLOSE);
    }
}

TEST_F(NarrowedWriteBackTest, AChangeAroundTheEditHistoryMakesTheWriteBackReadTheWholeTree) {
    ASSERT_NE(Open(kDocument), nullptr);
    ExpandAll(Tree());
    Rename("d", u"dd");
    EXPECT_TRUE(View().WritesBackOnlyEdited());
    Tree().SetItemText(Item("h"), u"hh");
    EXPECT_FALSE(View().WritesBackOnlyEdited()) << "a label set directly";
    Rename("e", u"ee");
    EXPECT_FALSE(View().WritesBackOnlyEdited()) << "a later edit does not make the touches whole again";
    ASSERT_TRUE(View().WriteTreeToDocument());
    EXPECT_EQ(Model(),
              "<r a='1'><m x='2'><c k='v'>text</c><a/></m><dd><ee/><f y='3'/></dd><b>words</b>"
              "<!-- note --><g><hh/></g></r>");
    // The whole walk put the model in line again.
    Rename("g", u"gg");
    EXPECT_TRUE(View().WritesBackOnlyEdited());

    // Another window's write-back: this window's model is another's now.
    CTVelquinView& first = View();
    Command(ID_WINDOW_NEW);
    ASSERT_NE(&View(), &first);
    ExpandAll(Tree());
    Rename("a", u"aa");
    ASSERT_TRUE(View().WriteTreeToDocument());
    EXPECT_FALSE(first.WritesBackOnlyEdited());
}

// The same for the node items of a tree that shows every kind of node.
TEST_F(NarrowedWriteBackTest, NodeItemEditsWriteTheModelThatTheWholeTreeWrites) {
    constexpr char kNodes[] = "<!--top--><r><m><!--a--><c>one<?p d?>two</c></m><d><![CDATA[x]]><e/></d></r>";
    const std::vector<std::pair<const char*, std::vector<std::function<void()>>>> cases = {
        {"comment", {[this] { Rename("#comment=a", u"#comment=b"); }}},
        {"text", {[this] { Rename("#text=two", u"#text=2"); }}},
        {"instruction", {[this] { Rename("?p=d", u"?q=d"); }}},
        {"delete a CDATA section", {[this] { Delete("#cdata=x"); }}},
        {"move a comment into another parent", {[this] { Drop("#comment=a", "e", false); }}},
        {"copy an instruction", {[this] { Drop("?p=d", "e", true); }}},
        {"insert a comment", {[this] {
             Select(Item("e"));
             ASSERT_TRUE(Command(ID_EDIT_INSERT_COMMENT));
             TypeAndConfirm(u"#comment=new");
         }}},
        {"undo of a delete", {[this] { Delete("#text=one"); }, [this] { Command(ID_EDIT_UNDO); }}},
    };
    m_platform.settings.WriteProfileInt(u"View", u"AllNodes", 1);
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        ASSERT_NE(Open(kNodes), nullptr);
        ExpandAll(Tree());
        for (const auto& step : steps) {
            const std::string before = Model();
            step();
            ExpectNarrowedAsWhole(before);
        }
        Doc()->SetModifiedFlag(FALSE);
        Command(ID_FILE_CLOSE);
    }
}

}  // namespace
