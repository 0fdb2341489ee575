// Replace: what Replace All changes in names, values or both, in whole or in part, with the case
// and regular-expression rules, as one step that Undo takes back; the labels a rename would
// refuse; Replace on the current item and on to the next.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "view/longvalues.h"
#include "view/viewcommands.h"

namespace {

// Runs replace requests against a small open document and checks the labels, the status text, the
// modified flag and the undo history after each. Most requests go straight to the view's
// ReplaceAll; the single Replace goes through the fake find bar. The table tests share one
// document among their cases, so each case must leave it as it was opened, either by an undo or
// because nothing was changed. Values too long for a label are tested apart, on a document of
// their own.
constexpr char kDoc[] =
    "<list><item code=\"a-1\">Apple pie</item><item code=\"b-2\">apple</item><Note>pie</Note></list>";

// Builds a request whose defaults are the loosest ones: names and values, plain text, any case,
// any part of the label. A test then names just the rules it tightens.
TFindRequest Replace(const std::u16string& text, const std::u16string& with,
                     EReplaceScope scope = EReplaceScope::NamesAndValues, EFindMode mode = EFindMode::Text,
                     bool bMatchCase = false, bool bWholeLabel = false) {
    TFindRequest request;
    request.text = text;
    request.replacement = with;
    request.scope = scope;
    request.mode = mode;
    request.bMatchCase = bMatchCase;
    request.bWholeLabel = bWholeLabel;
    return request;
}

class ReplaceTest : public ViewTest {
protected:
    void SetUp() override {
        // The labels are recorded last, once the document is open, so that m_original is the state
        // that an undo or a refused replace must give back.
        ASSERT_NE(Open(kDoc), nullptr);
        ASSERT_TRUE(Command(ID_EDIT_REPLACE));
        ASSERT_TRUE(m_platform.findBar.IsReplaceShown());
        m_original = Labels();
    }

    // The labels of the element and attribute items, in order.
    std::string Labels() const {
        // Flattens the dump into one line: the indentation goes, the group items are left out and
        // the rest is joined with spaces. The opened document gives "list item=Apple pie code=a-1
        // item=apple code=b-2 Note=pie".
        std::string labels;
        const std::string dump = Dump();
        std::size_t begin = 0;
        while (begin < dump.size()) {
            // Without a final line break find returns npos, which min brings down to the end of
            // the dump, so the last line is still taken and the loop ends.
            const std::size_t end = std::min(dump.find('\n', begin), dump.size());
            std::string line = dump.substr(begin, end - begin);
            line.erase(0, line.find_first_not_of(' '));
            if (line != "Attributes" && line != "Child Nodes ...") {
                labels += (labels.empty() ? "" : " ") + line;
            }
            begin = end + 1;
        }
        return labels;
    }
    std::string Status() const { return Utf8ReplacingInvalid(View().GetStatusText()); }

    std::string m_original;
};

// The status counts labels, not matches: replacing e by E in the values changes "Apple pie" twice,
// but together with "apple" and "pie" that makes 3 labels. In the regular expression case a-1
// gives the groups a and 1, so $2.$1 becomes 1.a; in text mode the same signs are copied as they
// are.
TEST_F(ReplaceTest, ReplaceAllIsOneStepThatUndoTakesBack) {
    const struct {
        const char* name;
        TFindRequest request;
        std::string labels;
        std::string status;
    } cases[] = {
        {"part of names and values, without regard to case", Replace(u"pie", u"cake"),
         "list item=Apple cake code=a-1 item=apple code=b-2 Note=cake", "Replaced in 2 labels"},
        {"names only", Replace(u"item", u"entry", EReplaceScope::Names),
         "list entry=Apple pie code=a-1 entry=apple code=b-2 Note=pie", "Replaced in 2 labels"},
        {"values only", Replace(u"e", u"E", EReplaceScope::Values, EFindMode::Text, true),
         "list item=ApplE piE code=a-1 item=applE code=b-2 Note=piE", "Replaced in 3 labels"},
        {"matching case", Replace(u"apple", u"pear", EReplaceScope::Values, EFindMode::Text, true),
         "list item=Apple pie code=a-1 item=pear code=b-2 Note=pie", "Replaced in 1 label"},
        {"whole values", Replace(u"apple", u"pear", EReplaceScope::Values, EFindMode::Text, false, true),
         "list item=Apple pie code=a-1 item=pear code=b-2 Note=pie", "Replaced in 1 label"},
        {"a regular expression with groups",
         Replace(u"([a-z])-(\\d)", u"$2.$1", EReplaceScope::Values, EFindMode::RegularExpression),
         "list item=Apple pie code=1.a item=apple code=2.b Note=pie", "Replaced in 2 labels"},
        {"a text replacement stands as written", Replace(u"a-1", u"$1\\"),
         "list item=Apple pie code=$1\\ item=apple code=b-2 Note=pie", "Replaced in 1 label"},
        {"nothing matches", Replace(u"zzz", u"y"), "", "Cannot find \"zzz\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned nReplaced = View().ReplaceAll(c.request);
        EXPECT_EQ(Status(), c.status);
        // With nothing replaced no step was added, so there is nothing to undo and the expected
        // labels in the table are not used.
        if (nReplaced == 0) {
            EXPECT_EQ(Labels(), m_original);
            continue;
        }
        EXPECT_EQ(Labels(), c.labels);
        EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetEditHistory().GetUndoName()), "Replace All");
        EXPECT_TRUE(Doc()->IsModified());
        // Besides being checked, the undo restores the document for the next case; hence the
        // ASSERT, as later cases would fail for the wrong reason.
        ASSERT_TRUE(Command(ID_EDIT_UNDO));
        EXPECT_EQ(Labels(), m_original) << "one undo takes the whole replace back";
        EXPECT_FALSE(Doc()->IsModified());
    }
}

// Each case matches at least one label or has a pattern that cannot be compiled, and none may
// change anything. The status gives the number of labels refused and, in brackets, the first of
// them with its reason: for code it counts 2 but names just code=a-1.
TEST_F(ReplaceTest, LabelsARenameWouldRefuseAreLeftAsTheyWere) {
    const struct {
        const char* name;
        TFindRequest request;
        std::string status;
    } cases[] = {
        {"an '=' in a name", Replace(u"Note", u"a=b", EReplaceScope::Names),
         "Replaced in 0 labels; 1 label left as they were (Note=pie: A name cannot hold '=')"},
        {"an empty name", Replace(u"list", u"", EReplaceScope::Names),
         "Replaced in 0 labels; 1 label left as they were (list: '' cannot be an element name: it is empty)"},
        {"a name that is not an XML name", Replace(u"code", u"1 code", EReplaceScope::Names),
         "Replaced in 0 labels; 2 labels left as they were (code=a-1: '1 code' cannot be an attribute name: it "
         "cannot begin with '1')"},
        {"a character XML 1.0 cannot carry", Replace(u"pie", u"\x01", EReplaceScope::Values),
         "Replaced in 0 labels; 2 labels left as they were (item=Apple pie: U+0001 cannot stand in an XML 1.0 name or "
         "text)"},
        {"a reserved label", Replace(u"list", u"Value", EReplaceScope::Names),
         "Replaced in 0 labels; 1 label left as they were (list: A label cannot become \"Attributes\", \"Child Nodes "
         "...\" or \"Value\")"},
        {"an element with attributes as a text item", Replace(u"item", u"#text", EReplaceScope::Names),
         "Replaced in 0 labels; 2 labels left as they were (item=Apple pie: Can't Make Text of an Item with Attributes "
         "or Child Nodes)"},
        {"a bad regular expression", Replace(u"(a", u"", EReplaceScope::Names, EFindMode::RegularExpression),
         "Regular expression: U_REGEX_MISMATCHED_PAREN at 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(View().ReplaceAll(c.request), 0u);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(Labels(), m_original);
        EXPECT_FALSE(Doc()->IsModified());
    }
    EXPECT_TRUE(TakeMessages().empty()) << "the status bar says it, no message box";
}

TEST_F(ReplaceTest, TheGroupItemsAreNeverChanged) {
    EXPECT_EQ(View().ReplaceAll(Replace(u"Attributes", u"x")), 0u);
    // Both group labels contain an e as well, so they would change if they were searched. The 5
    // are the two item names, the two code names and Note; list has no e.
    EXPECT_EQ(View().ReplaceAll(Replace(u"e", u"E", EReplaceScope::Names, EFindMode::Text, true)), 5u);
    EXPECT_EQ(Labels(), "list itEm=Apple pie codE=a-1 itEm=apple codE=b-2 NotE=pie");
    EXPECT_NE(Item("Attributes"), nullptr);
    EXPECT_NE(Item("Child Nodes ..."), nullptr);
}

TEST_F(ReplaceTest, ReplaceChangesTheCurrentMatchThenGoesToTheNext) {
    const TFindRequest request = Replace(u"apple", u"pear", EReplaceScope::Values);
    // With no current item the first press has nothing to replace, so it can just look for a
    // match.
    Select(nullptr);
    m_platform.findBar.PressReplace(request, false);
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetSelectedItem())), "item=Apple pie") << "first it finds";
    EXPECT_EQ(Labels(), m_original);
    // Now the match is current: "Apple" is replaced, as case is not asked for, and the selection
    // moves on to the next match.
    m_platform.findBar.PressReplace(request, false);
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Item("item=pear pie"))), "item=pear pie");
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetSelectedItem())), "item=apple")
        << "then on to the next";
    EXPECT_EQ(Status(), "Replaced 1 label");
    m_platform.findBar.PressReplace(request, false);
    EXPECT_EQ(Status(), "Replaced 1 label; no further match");
    EXPECT_EQ(Labels(), "list item=pear pie code=a-1 item=pear code=b-2 Note=pie");
    // Takes back the last replace alone. The name of the next step is still "Replace", which shows
    // that the earlier one has its own entry.
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetEditHistory().GetUndoName()), "Replace") << "each replace is a step";
}

// Derives from ViewTest directly, because the set-up of ReplaceTest would open its own document
// first.
class ReplaceLongValueTest : public ViewTest {};

TEST_F(ReplaceLongValueTest, ALabelCutForItsLongValueIsReplacedInWhole) {
    const std::string value = std::string(5000, 'x') + "tail";
    ASSERT_NE(Open("<r><e>" + value + "</e></r>"), nullptr);
    TLongValues& longValues = View().GetBindings().LongValues();
    // The first child of the root is its attribute group, so the next sibling is the group that
    // holds the element e.
    const HTREEITEM hChildGroup = Tree().GetNextSiblingItem(Tree().GetChildItem(Tree().GetRootItem()));
    const HTREEITEM hItem = Tree().GetChildItem(hChildGroup);
    ASSERT_TRUE(longValues.IsCut(hItem));
    const std::u16string before = Tree().GetItemText(hItem);
    // Asks for the label with its whole value each time it is called, so it follows the replaces
    // and undos below.
    const auto wholeLabel = [&] {
        return Utf8ReplacingInvalid(longValues.FullLabel(hItem, Tree().GetItemTextView(hItem)));
    };

    // "tail" lies beyond the cut: the whole value is searched and replaced.
    EXPECT_EQ(View().ReplaceAll(Replace(u"tail", u"end", EReplaceScope::Values)), 1u);
    EXPECT_EQ(wholeLabel(), "e=" + std::string(5000, 'x') + "end");
    EXPECT_TRUE(longValues.IsCut(hItem)) << "the label still shows the start of the value";

    // After the first replace the value is 5000 times x and "end". The pattern takes in all of it,
    // so the 5 characters left fit into the label and the item is no longer cut.
    EXPECT_EQ(View().ReplaceAll(Replace(u"x+end", u"short", EReplaceScope::Values, EFindMode::RegularExpression)), 1u);
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(hItem)), "e=short");
    EXPECT_FALSE(longValues.IsCut(hItem));

    // Two undos for two replaces. They must bring back the shortened label and also the 5004
    // characters behind it.
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(Tree().GetItemText(hItem), before);
    EXPECT_EQ(wholeLabel(), "e=" + value);
}

}  // namespace
