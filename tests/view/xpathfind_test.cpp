// XPath in the view: a search from the find bar fills the results list, F3 walks it, errors and
// values go to the status bar, Cancel stops a search; Copy XPath for each kind of item, and the
// copied path finds its item again.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "tests/support/fakelongwork.h"
#include "view/itemxpath.h"
#include "view/viewcommands.h"

namespace {

// Later tests count on this shape. The second match holds the tests named lang and size, so lang
// is match[2]/test[1], and size has no text, so its label is plain "test". The literals join
// without white space between the elements. The prefix x gives one element and one attribute with
// a qualified name.
constexpr char kDoc[] =
    "<fontconfig xmlns:x=\"urn:x\">"
    "<match target=\"font\"><test name=\"family\">Sans</test></match>"
    "<match><test name=\"lang\">de</test><test name=\"size\"/><x:opt x:on=\"1\"/></match>"
    "</fontconfig>";

// Builds the request the find bar would send in XPath mode; what is not set here keeps the
// defaults of TFindRequest.
TFindRequest XPath(const std::u16string& expression, const std::u16string& defaultPrefix = {}) {
    TFindRequest request;
    request.text = expression;
    request.mode = EFindMode::XPath;
    request.defaultPrefix = defaultPrefix;
    return request;
}

class XPathFindTest : public ViewTest {
protected:
    // The document is opened before the find bar. A failed ASSERT in SetUp keeps the test body
    // from running, so the tests can take both for granted.
    void SetUp() override {
        ASSERT_NE(Open(kDoc), nullptr);
        ASSERT_TRUE(Command(ID_EDIT_FIND));
    }

    std::string Caret() const { return Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetSelectedItem())); }
    std::string Status() const { return Utf8ReplacingInvalid(View().GetStatusText()); }

    // The results list as "path | label" lines.
    std::string Rows() const {
        // There may be no results list, before a search has ended or after the bar is closed. The
        // loop tests the pointer first, so the answer is then an empty string.
        const IFindResults* pResults = m_platform.findBar.GetResults();
        std::string rows;
        for (std::size_t row = 0; pResults && row < pResults->GetCount(); ++row) {
            rows += Utf8ReplacingInvalid(pResults->GetPath(row)) + " | " +
                    Utf8ReplacingInvalid(pResults->GetLabel(row)) + "\n";
        }
        return rows;
    }
};

// No CFakeLongWork stands here, so the search has ended when Press returns and its results can be
// read at once.
TEST_F(XPathFindTest, TheResultsListHoldsTheMatchesAndF3WalksIt) {
    const HTREEITEM hCaretBefore = Tree().GetSelectedItem();
    // The first part gives the name attributes of lang and size, since family is excluded, and the
    // second part the one x:opt: three matches, listed in document order.
    m_platform.findBar.Press(XPath(u"//test[@name!='family']/@name | //x:opt"));
    EXPECT_EQ(Utf8ReplacingInvalid(m_platform.findBar.GetSummary()), "3 matches");
    EXPECT_EQ(Status(), "3 matches");
    EXPECT_EQ(Rows(),
              "/fontconfig/match[2]/test[1]/@name | name=lang\n"
              "/fontconfig/match[2]/test[2]/@name | name=size\n"
              "/fontconfig/match[2]/x:opt[1] | x:opt\n");
    EXPECT_EQ(Tree().GetSelectedItem(), hCaretBefore) << "the caret stays until the list is walked";

    // The search left the caret alone, so the first F3 goes to the first row and not to the
    // second.
    ASSERT_TRUE(Key(VK_F3));
    EXPECT_EQ(Caret(), "name=lang") << "an attribute result selects the attribute item";
    // Every ancestor up to the root must be expanded, or the selected attribute item would lie
    // hidden in a closed branch.
    for (HTREEITEM h = Tree().GetParentItem(Tree().GetSelectedItem()); h; h = Tree().GetParentItem(h)) {
        EXPECT_TRUE(Tree().GetItemState(h, TVIS_EXPANDED) != 0);
    }
    ASSERT_TRUE(Key(VK_F3, false, true));
    EXPECT_EQ(Caret(), "x:opt") << "Shift+F3 from the first row wraps to the last";
    // Rows count from 0, so row 1 is the second one, name=size.
    m_platform.findBar.GetResults()->GoToRow(1);
    EXPECT_EQ(Caret(), "name=size") << "Enter on a row";
    m_platform.findBar.Escape();
    EXPECT_EQ(m_platform.findBar.GetResults(), nullptr) << "the list closes with the bar";
}

// An element's text is part of its label and has no item of its own, so a text() match is listed
// under the path of its element. The test named size has no text and gives no row.
TEST_F(XPathFindTest, TextResultsSelectTheirElementAndTheSearchSeesTheTreesEdits) {
    m_platform.findBar.Press(XPath(u"//test/text()"));
    EXPECT_EQ(Rows(), "/fontconfig/match[1]/test[1] | test=Sans\n/fontconfig/match[2]/test[1] | test=de\n");

    // A rename in the tree reaches the model before the next search.
    Tree().SetItemText(Item("test=de"), u"probe=de");
    // The label was changed in the tree alone, so //probe can match only if Press first writes the
    // tree back into the model. The position is counted among elements of the same name, which
    // makes it probe[1].
    m_platform.findBar.Press(XPath(u"//probe"));
    EXPECT_EQ(Rows(), "/fontconfig/match[2]/probe[1] | probe=de\n");
}

TEST_F(XPathFindTest, ErrorsAndValuesAreSaidInTheStatusBar) {
    // Positions in the errors count from 1: in the first expression the stray ')' is the 24th
    // character, and in //y:test the prefix starts at the 3rd. A value such as that of count() is
    // shown after its expression, here the three test elements.
    const struct {
        std::u16string expression;
        std::string status;
    } cases[] = {
        {u"//match[@target='font'])", "XPath: unexpected ')' at 24"},
        {u"//y:test", "XPath: the prefix 'y' is not declared at 3"},
        {u"count(//test)", "XPath: count(//test) = 3"},
        {u"//nothing", "No matches"},
    };
    for (const auto& c : cases) {
        m_platform.findBar.Press(XPath(c.expression));
        EXPECT_EQ(Status(), c.status) << Utf8ReplacingInvalid(c.expression);
    }
    EXPECT_TRUE(TakeMessages().empty()) << "no message box";
}

TEST_F(XPathFindTest, CancelStopsASearchBeforeItReadsTheModel) {
    // While this object stands, work is held back until the test lets it go, so the state during a
    // search can be looked at. RunWork does the work without telling the window of its end,
    // EndWork ends one job, and RunAll goes on until none waits.
    CFakeLongWork longWork;
    m_platform.findBar.Press(XPath(u"//test"));
    EXPECT_TRUE(View().IsXPathSearchRunning());
    EXPECT_TRUE(m_platform.findBar.IsBusy());
    // Cancel takes effect at once: the search counts as stopped and the bar as free before the
    // waiting job has run.
    m_platform.findBar.Cancel();
    EXPECT_FALSE(View().IsXPathSearchRunning());
    EXPECT_FALSE(m_platform.findBar.IsBusy());
    EXPECT_EQ(Status(), "XPath search stopped");
    // The job of the stopped search is still waiting. Running it now must neither fill the list
    // nor replace the status text.
    longWork.RunWork();
    EXPECT_EQ(m_platform.findBar.GetResults(), nullptr) << "a stopped search shows nothing";
    EXPECT_EQ(Status(), "XPath search stopped");
}

TEST_F(XPathFindTest, AnEditWaitsForTheSearchOfAnotherWindowToStop) {
    CFakeLongWork longWork;
    m_platform.findBar.Press(XPath(u"//test"));
    // Without a search under way here, finding none after the Copy would prove nothing.
    ASSERT_TRUE(View().IsXPathSearchRunning());
    // Copy reads the model: the search stops first.
    Select(Item("match"));
    ASSERT_TRUE(Command(ID_EDIT_COPY));
    EXPECT_FALSE(View().IsXPathSearchRunning());
    longWork.RunWork();
}

// Follows the copy of the model that XPath searches read: made when the mode is chosen, shared by
// a search that comes meanwhile, and let go on a write-back, a refill, leaving the mode and
// closing the bar.
TEST_F(XPathFindTest, ChoosingXPathMakesTheCopyAheadAndAChangedModelMakesItAnew) {
    CFakeLongWork longWork;
    m_platform.findBar.ChooseMode(EFindMode::XPath);
    EXPECT_FALSE(View().IsXPathSearchRunning()) << "making the copy is no search";
    EXPECT_FALSE(m_platform.findBar.IsBusy());
    ASSERT_EQ(longWork.WaitingJobs(), 1u);

    // A search that reads the copy, pressed while the copy is made, joins that work.
    m_platform.findBar.Press(XPath(u"//test[starts-with(@name, 'la')]"));
    EXPECT_TRUE(View().IsXPathSearchRunning());
    EXPECT_TRUE(m_platform.findBar.IsBusy());
    EXPECT_EQ(longWork.WaitingJobs(), 1u);
    longWork.EndWork();
    EXPECT_EQ(Rows(), "/fontconfig/match[2]/test[1] | test=de\n");
    EXPECT_TRUE(View().HoldsXPathCopy());

    // An edit reaches the model before the next search, which reads a copy made after it.
    Tree().SetItemText(Item("test=de"), u"probe=de");
    // The old label is gone and the new one exists only after the write-back, so finding probe
    // shows that the search read a copy made after the edit. The family test shows that the
    // unchanged part is there too.
    m_platform.findBar.Press(XPath(u"//probe | //test[@name='family']"));
    EXPECT_FALSE(View().HoldsXPathCopy()) << "the write-back let the copy go";
    longWork.RunAll();
    EXPECT_EQ(Rows(), "/fontconfig/match[1]/test[1] | test=Sans\n/fontconfig/match[2]/probe[1] | probe=de\n");
    EXPECT_TRUE(View().HoldsXPathCopy());

    // The refill puts the tree together anew from the document, and the copy goes even though
    // XPath mode is still chosen.
    View().RefillFromDocument();
    EXPECT_FALSE(View().HoldsXPathCopy()) << "a refill";
    longWork.RunAll();
    m_platform.findBar.ChooseMode(EFindMode::XPath);
    longWork.RunAll();
    EXPECT_TRUE(View().HoldsXPathCopy());
    m_platform.findBar.ChooseMode(EFindMode::Text);
    EXPECT_FALSE(View().HoldsXPathCopy()) << "leaving the mode";
    // A search under way when the mode is left keeps its copy only until it ends.
    m_platform.findBar.ChooseMode(EFindMode::XPath);
    m_platform.findBar.Press(XPath(u"//match"));
    // Leaving the mode does not stop the search: its two matches still arrive, and the copy is
    // gone once everything has run.
    m_platform.findBar.ChooseMode(EFindMode::Text);
    longWork.RunAll();
    EXPECT_EQ(Utf8ReplacingInvalid(m_platform.findBar.GetSummary()), "2 matches");
    EXPECT_FALSE(View().HoldsXPathCopy());
    m_platform.findBar.ChooseMode(EFindMode::XPath);
    longWork.RunAll();
    // The copy must be held here, or the check after Escape would pass without the bar having let
    // anything go.
    ASSERT_TRUE(View().HoldsXPathCopy());
    m_platform.findBar.Escape();
    EXPECT_FALSE(View().HoldsXPathCopy()) << "closing the bar";
}

// A path of plain steps and simple predicates is answered from the model itself, so it need not
// wait for a copy. The copy is put off until the search has ended.
TEST_F(XPathFindTest, ASimplePathNeitherWaitsForTheCopyNorMakesOneFirst) {
    CFakeLongWork longWork;
    m_platform.findBar.ChooseMode(EFindMode::XPath);
    ASSERT_EQ(longWork.WaitingJobs(), 1u);
    // The copy being made stops; the search reads the model itself.
    m_platform.findBar.Press(XPath(u"//test[@name='lang']"));
    EXPECT_TRUE(View().IsXPathSearchRunning());
    // The first job to end is the stopped copy, which leaves the search waiting. The second
    // EndWork then brings the rows, still without a copy held.
    longWork.EndWork();
    EXPECT_EQ(longWork.WaitingJobs(), 1u) << "the search";
    longWork.EndWork();
    EXPECT_EQ(Rows(), "/fontconfig/match[2]/test[1] | test=de\n");
    EXPECT_FALSE(View().HoldsXPathCopy());
    // Once the search has ended the copy is made anew, for the searches that read one.
    ASSERT_EQ(longWork.WaitingJobs(), 1u);
    // Nobody chose the mode again: the end of the search itself queued this job.
    longWork.EndWork();
    EXPECT_TRUE(View().HoldsXPathCopy());

    // The first search after an edit answers before any copy is made of the changed model.
    Tree().SetItemText(Item("test=de"), u"probe=de");
    m_platform.findBar.Press(XPath(u"/fontconfig/match[2]/probe[@name='lang']"));
    EXPECT_FALSE(View().HoldsXPathCopy()) << "the write-back let the copy go";
    ASSERT_EQ(longWork.WaitingJobs(), 2u) << "freeing the copy, and the search";
    // The two calls end the freeing and the search. The rows are there while no copy is held, so
    // the answer came from the changed model; RunAll below then makes the copy.
    longWork.EndWork();
    longWork.EndWork();
    EXPECT_EQ(Rows(), "/fontconfig/match[2]/probe[1] | probe=de\n");
    EXPECT_FALSE(View().HoldsXPathCopy());
    longWork.RunAll();
    EXPECT_TRUE(View().HoldsXPathCopy());
    // Over the new copy, a search that reads one sees the edit too.
    m_platform.findBar.Press(XPath(u"//probe[starts-with(@name, 'la')]"));
    // With a copy held, the search is the only job; nothing has to be made or freed for it.
    EXPECT_EQ(longWork.WaitingJobs(), 1u);
    longWork.RunAll();
    EXPECT_EQ(Rows(), "/fontconfig/match[2]/probe[1] | probe=de\n");
}

// Here the copy's work is done before the simple path is pressed, so it is kept and not stopped as
// in the test above.
TEST_F(XPathFindTest, ASimplePathKeepsACopyMadeJustBeforeIt) {
    CFakeLongWork longWork;
    m_platform.findBar.ChooseMode(EFindMode::XPath);
    // The copy is made, but the window has not heard of its end yet.
    longWork.RunWork();
    m_platform.findBar.Press(XPath(u"//test[@name='lang']"));
    // The loop ends at the first results or when no job is left, so the test does not depend on
    // how many jobs come before the search's end, and it cannot run forever on an empty queue.
    while (longWork.WaitingJobs() > 0 && !m_platform.findBar.GetResults()) {
        longWork.EndWork();
    }
    EXPECT_EQ(Rows(), "/fontconfig/match[2]/test[1] | test=de\n");
    EXPECT_TRUE(View().HoldsXPathCopy());
    // In the test above a job to make the copy waited after the search. None may wait here, since
    // the finished copy was kept.
    EXPECT_EQ(longWork.WaitingJobs(), 0u) << "no copy is made again";
}

TEST_F(XPathFindTest, ASaveInXPathModeMakesTheCopyAnewOnceItHasEnded) {
    CFakeLongWork longWork;
    m_platform.findBar.ChooseMode(EFindMode::XPath);
    longWork.RunAll();
    ASSERT_TRUE(View().HoldsXPathCopy());
    Tree().SetItemText(Item("test=de"), u"probe=de");
    // Save writes the renamed label into the model, so the copy held until now no longer matches
    // and must go before the command returns.
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    EXPECT_FALSE(View().HoldsXPathCopy()) << "the copy of the model before the save goes";
    // The copy comes back without the mode being chosen again, and the search below finds probe in
    // it.
    longWork.RunAll();
    EXPECT_TRUE(View().HoldsXPathCopy());
    m_platform.findBar.Press(XPath(u"//probe[starts-with(@name, 'la')]"));
    EXPECT_EQ(longWork.WaitingJobs(), 1u) << "the search only";
    longWork.RunAll();
    EXPECT_EQ(Rows(), "/fontconfig/match[2]/probe[1] | probe=de\n");
}

TEST_F(XPathFindTest, ACopyStillBeingMadeStopsForAnEdit) {
    CFakeLongWork longWork;
    m_platform.findBar.ChooseMode(EFindMode::XPath);
    // The label alone changes here; the copy being made is not touched until Press writes the tree
    // back.
    Tree().SetItemText(Item("test=de"), u"probe=de");
    // The search brings the model in line: the copy being made of the model before stops.
    m_platform.findBar.Press(XPath(u"//probe"));
    // The stopped copy and the new search wait side by side. They end in that order, so the first
    // EndWork must bring no results and the second the row.
    ASSERT_EQ(longWork.WaitingJobs(), 2u);
    longWork.EndWork();
    EXPECT_EQ(m_platform.findBar.GetResults(), nullptr) << "the stopped copy answers nothing";
    EXPECT_FALSE(View().HoldsXPathCopy());
    longWork.EndWork();
    EXPECT_EQ(Rows(), "/fontconfig/match[2]/probe[1] | probe=de\n");
}

TEST(ItemXPathTest, EachKindOfItemAndTheDefaultNamespace) {
    // Declared before the tree, the platform is destroyed after it, so the control has it for its
    // whole life.
    CFakePlatform platform;
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD, CRect(0, 0, 200, 200), nullptr, 1));
    // TVI_LAST keeps siblings in the order of the calls, and the positions in the expected paths
    // depend on that order.
    const auto add = [&tree](const char16_t* label, HTREEITEM hParent) {
        return tree.InsertItem(label, hParent, TVI_LAST);
    };
    const HTREEITEM hRoot = add(u"svg", TVI_ROOT);
    const HTREEITEM hRootAttributes = add(u"Attributes", hRoot);
    add(u"xmlns=urn:svg", hRootAttributes);
    const HTREEITEM hRootChildren = add(u"Child Nodes ...", hRoot);
    HTREEITEM hLast = nullptr;
    // After the loop hLast is the item "g=text". Its path ends in g[2]: the first g counts, x:g is
    // another name and does not, and the text after '=' is no part of the name.
    for (const char16_t* label : {u"g", u"x:g", u"g=text"}) {
        hLast = add(label, hRootChildren);
        add(u"Attributes", hLast);
        add(u"Child Nodes ...", hLast);
    }
    // The name ends at the first '=', so the path has @id although the value "a=b" holds another
    // one.
    const HTREEITEM hId = add(u"id=a=b", tree.GetChildItem(hLast));
    const HTREEITEM hText = add(u"#text=hello", tree.GetNextSiblingItem(tree.GetChildItem(hLast)));
    // A second top-level item lies outside the document element, so it has no path and the answer
    // is empty.
    const HTREEITEM hStray = add(u"stray", TVI_ROOT);

    // The prefix goes before element names that have none, as in /d:svg/d:g[2], while x:g keeps
    // its own. The root gets no position. A group item such as Attributes stands for no node and
    // gives the path of its element.
    const struct {
        HTREEITEM hItem;
        const char16_t* prefix;
        std::string path;
    } cases[] = {
        {hRoot, u"", "/svg"},
        {hRoot, u"d", "/d:svg"},
        {hLast, u"", "/svg/g[2]"},
        {hLast, u"d", "/d:svg/d:g[2]"},
        {tree.GetNextSiblingItem(tree.GetChildItem(hRootChildren)), u"d", "/d:svg/x:g[1]"},
        {hId, u"", "/svg/g[2]/@id"},
        {hText, u"", "/svg/g[2]/text()"},
        {hRootAttributes, u"", "/svg"},
        {hStray, u"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ReplacingInvalid(ItemXPath(tree, c.hItem, c.prefix)), c.path)
            << Utf8ReplacingInvalid(tree.GetItemText(c.hItem));
    }
    tree.DestroyWindow();
}

TEST_F(XPathFindTest, CopyXPathGivesAPathThatFindsTheSameItemAgain) {
    // The labels cover the root, elements with and without a prefix, and attributes of both kinds.
    // "test" is the element without text, as the other two show their text in the label.
    for (const char* label : {"fontconfig", "match", "name=lang", "x:on=1", "x:opt", "test"}) {
        const HTREEITEM hItem = Item(label);
        ASSERT_NE(hItem, nullptr) << label;
        Select(hItem);
        ASSERT_TRUE(Command(ID_EDIT_COPY_XPATH)) << label;
        const std::optional<std::u16string> path = m_platform.clipboard.GetText();
        ASSERT_TRUE(path.has_value());
        m_platform.findBar.Press(XPath(*path));
        // A copied path must name one node, even for match, which occurs twice. The check stops
        // the test on failure, since the next line reads row 0.
        ASSERT_EQ(m_platform.findBar.GetResults()->GetCount(), 1u) << Utf8ReplacingInvalid(*path);
        EXPECT_EQ(m_platform.findBar.GetResults()->GetPath(0), *path);
        // The item is still selected from the copy. Clearing the selection makes sure that the
        // check at the end sees what F3 selected.
        Select(nullptr);
        ASSERT_TRUE(Key(VK_F3));
        EXPECT_EQ(Tree().GetSelectedItem(), hItem) << Utf8ReplacingInvalid(*path);
    }
}

}  // namespace
