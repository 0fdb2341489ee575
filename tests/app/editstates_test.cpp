// The enabled states of Cut, Copy, Paste and Find in the Edit menu and of the Cut, Copy and Paste
// toolbar buttons, by what is current in the tree and what the clipboard holds.
#include "tests/app/appfixture.h"

#include "platform/core/cmdids.h"
#include "tests/support/treebuild.h"
#include "tests/support/utf8.h"

#include <functional>
#include <optional>

namespace {

class EditStatesTest : public AppTest {
protected:
    // Needs an open document window, since the active view is dereferenced unchecked.
    CXMLTreeCtrl& Tree() const { return ActiveView()->GetTreeCtrl(); }
    HTREEITEM Item(const std::string& label) const { return FindItem(Tree(), label); }
    // "Cut Copy Paste Find" with a "-" for each disabled entry, then the same of the three
    // toolbar buttons.
    std::string States() {
        // The toolbar buttons take their states during idle processing, so a pass has to run
        // before they are read.
        m_pApp->OnIdle(0);
        std::string states;
        for (const auto& [nID, pszName] : {std::pair{ID_EDIT_CUT, "Cut"}, std::pair{ID_EDIT_COPY, "Copy"},
                                           std::pair{ID_EDIT_PASTE, "Paste"}, std::pair{ID_EDIT_FIND, "Find"}}) {
            states += std::string(IsEnabled(nID) ? "" : "-") + pszName + " ";
        }
        states += "|";
        const CToolBar& toolbar = Main().m_wndToolBar;
        for (int i = 0; i < toolbar.GetCount(); ++i) {
            const ToolbarButton button = toolbar.GetButton(i);
            // Other buttons are passed over. Those kept are listed in toolbar order under their
            // tooltips, so a changed order or tooltip fails the comparison too.
            if (button.nID == ID_EDIT_CUT || button.nID == ID_EDIT_COPY || button.nID == ID_EDIT_PASTE) {
                states +=
                    std::string(" ") + (button.bEnabled ? "" : "-") + Utf8ReplacingInvalid(toolbar.GetButtonToolTip(i));
            }
        }
        return states;
    }
};

TEST_F(EditStatesTest, TheEntriesAndButtonsFollowTheCaretAndTheClipboard) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::optional<std::u16string> clipboard;
        std::string states;
    };
    // The table is built before the application starts, so whatever touches the tree sits in a
    // lambda that runs later. The document element can be copied but not cut, a group neither.
    const Case cases[] = {
        {"no caret, empty clipboard", [] {}, std::nullopt, "-Cut -Copy -Paste Find | -Cut -Copy -Paste"},
        {"no caret, text on the clipboard", [] {}, u"anything", "-Cut -Copy Paste Find | -Cut -Copy Paste"},
        {"the document element", [this] { Tree().SelectItem(Tree().GetRootItem()); }, std::nullopt,
         "-Cut Copy -Paste Find | -Cut Copy -Paste"},
        {"an element", [this] { Tree().SelectItem(Item("b")); }, u"<c/>", "Cut Copy Paste Find | Cut Copy Paste"},
        {"an attribute", [this] { Tree().SelectItem(Item("a=1")); }, std::nullopt,
         "Cut Copy -Paste Find | Cut Copy -Paste"},
        {"a group", [this] { Tree().SelectItem(Tree().GetChildItem(Tree().GetRootItem())); }, u"",
         "-Cut -Copy Paste Find | -Cut -Copy Paste"},
        {"a label being edited",
         [this] {
             // The same item and clipboard enable everything in the case "an element", so the
             // label edit alone accounts for the difference.
             Tree().SelectItem(Item("b"));
             Tree().EditLabel(Item("b"));
         },
         u"<c/>", "-Cut -Copy -Paste Find | -Cut -Copy -Paste"},
    };
    Start();
    // Find is disabled only here: it needs a document, but no caret.
    EXPECT_EQ(States(), "-Cut -Copy -Paste -Find | -Cut -Copy -Paste") << "no document";
    OpenThroughDialog(MakeFile("e.xml", "<r a=\"1\"><b/></r>"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening leaves the caret on the root and each case moves it, so it is cleared for the
        // cases that expect none.
        Tree().SelectItem(nullptr);
        c.setUp();
        m_platform.clipboard.Hold(c.clipboard);
        EXPECT_EQ(States(), c.states);
        // Cancels the label edit the last case starts, leaving the label as it was.
        Tree().EndEditLabelNow(TRUE);
    }
}

}  // namespace
