// The keys of the running editor by where the focus is and what is open: the window keys (close,
// next, previous, exit) from the frame's accelerators, the tree's own new-item keys and its
// context-menu keys, and the keys the tree gives up.
#include "tests/app/appfixture.h"

#include "platform/core/messagebox.h"
#include "tests/support/utf8.h"

namespace {

enum class EFocus { Tree, Frame };

// What the editor shows after a key: the open windows' captions, the active one first, and the
// message boxes and menus shown, one line each.
struct KeyCase {
    const char* name;
    int nDocuments;  // a.xml, b.xml, c.xml are opened in this order; the last is active
    bool bModified;  // the active document holds an edit
    EFocus focus;
    UINT nKey;
    std::vector<UINT> vecModifiers;
    std::vector<int> vecAnswers;  // to the message boxes, in order
    std::string expected;
};

}  // namespace

class KeyRoutingTest : public AppTest {
protected:
    // The boxes and menus from the given counts on.
    std::string Outcome(std::size_t nBoxesBefore, std::size_t nMenusBefore) const {
        std::string out;
        if (CMDIChildWnd* pActive = m_pApp->HasEnded() ? nullptr : Main().MDIGetActive())
            out += "active " + Utf8ReplacingInvalid(pActive->GetWindowText());
        out += " windows " + std::to_string(m_pApp->HasEnded() ? 0 : Children().size());
        const std::vector<std::string> vecBoxes = m_platform.messageBox.ShownTexts();
        for (std::size_t i = nBoxesBefore; i < vecBoxes.size(); ++i) out += " | box " + vecBoxes[i];
        const std::vector<ShownMenu>& vecMenus = m_platform.menus.Shown();
        for (std::size_t i = nMenusBefore; i < vecMenus.size(); ++i) out += " | menu " + vecMenus[i].dump;
        return out;
    }
};

TEST_F(KeyRoutingTest, KeysByFocusAndDocuments) {
    const char kItemMenu[] =
        "Rename\\tF2 [1]\nDelete\\tDEL [2]\nAdd >\n  New Sibling\\tINS [3]\n  New Child Item\\tCtrl+INS [4]\n"
        "  New Root Item\\tShift+INS [5] (grayed)\n-----\nSort >\n  Current Level [6]\n"
        "  Current Level And Below\\tCtrl+Shift+S [7]\n";
    const KeyCase cases[] = {
        {"Ctrl+W closes the active window", 2, false, EFocus::Tree, 'W', {VK_CONTROL}, {}, "active a.xml windows 1"},
        {"Ctrl+F4 closes it too", 2, false, EFocus::Tree, VK_F4, {VK_CONTROL}, {}, "active a.xml windows 1"},
        {"Ctrl+W asks about unsaved changes first",
         1,
         true,
         EFocus::Tree,
         'W',
         {VK_CONTROL},
         {IDCANCEL},
         "active a.xml * windows 1 | box Save changes to a.xml?"},
        {"Ctrl+W without a window does nothing", 0, false, EFocus::Frame, 'W', {VK_CONTROL}, {}, " windows 0"},
        {"Ctrl+F6 goes to the next window", 3, false, EFocus::Tree, VK_F6, {VK_CONTROL}, {}, "active b.xml windows 3"},
        {"Ctrl+Shift+F6 goes to the previous one",
         3,
         false,
         EFocus::Tree,
         VK_F6,
         {VK_CONTROL, VK_SHIFT},
         {},
         "active a.xml windows 3"},
        {"Ctrl+Q exits", 2, false, EFocus::Tree, 'Q', {VK_CONTROL}, {}, " windows 0"},
        {"Ctrl+Q without a window exits", 0, false, EFocus::Frame, 'Q', {VK_CONTROL}, {}, " windows 0"},
        {"Ctrl+Q asks about unsaved changes",
         1,
         true,
         EFocus::Tree,
         'Q',
         {VK_CONTROL},
         {IDCANCEL},
         "active a.xml * windows 1 | box Save changes to a.xml?"},
        // The caret stands on the first child element: the menu opens for it.
        {"the menu key opens the context menu of the current item",
         1,
         false,
         EFocus::Tree,
         VK_APPS,
         {},
         {},
         std::string("active a.xml windows 1 | menu ") + kItemMenu},
        {"Shift+F10 opens it too",
         1,
         false,
         EFocus::Tree,
         VK_F10,
         {VK_SHIFT},
         {},
         std::string("active a.xml windows 1 | menu ") + kItemMenu},
        {"F10 alone opens no context menu", 1, false, EFocus::Tree, VK_F10, {}, {}, "active a.xml windows 1"},
        // Refused new items go nowhere else: no copy, no paste of what the clipboard holds.
        {"Shift+Insert on an element with a document element",
         1,
         false,
         EFocus::Tree,
         VK_INSERT,
         {VK_SHIFT},
         {},
         "active a.xml windows 1"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        for (int i = 0; i < c.nDocuments; ++i) {
            const std::string name(1, static_cast<char>('a' + i));
            OpenThroughDialog(MakeFile(name + ".xml", "<" + name + "><x/><y/></" + name + ">"));
        }
        CWnd* pTarget = &Main();
        if (c.nDocuments > 0) {
            CXMLTreeCtrl& tree = ActiveView()->GetTreeCtrl();
            HTREEITEM hChild = tree.GetChildItem(tree.GetNextSiblingItem(tree.GetChildItem(tree.GetRootItem())));
            tree.SelectItem(hChild);
            tree.SetFocus();
            if (c.bModified) ActiveView()->SetModified(TRUE);
            pTarget = c.focus == EFocus::Tree ? static_cast<CWnd*>(&tree) : &Main();
        }
        m_platform.clipboard.Hold(u"plain words");
        if (c.expected.find("| menu") != std::string::npos) m_platform.menus.CloseWithoutChoice();
        for (int nAnswer : c.vecAnswers) m_platform.messageBox.Answer(nAnswer);
        const std::size_t nBoxes = m_platform.messageBox.Shown().size();
        const std::size_t nMenus = m_platform.menus.Shown().size();
        PressKey(pTarget, c.nKey, c.vecModifiers);
        EXPECT_EQ(Outcome(nBoxes, nMenus), c.expected);
        EXPECT_EQ(m_platform.clipboard.GetSetCount(), 0);
        if (!m_pApp->HasEnded()) {
            for (CDocument* pDoc : Documents()) pDoc->SetModifiedFlag(FALSE);
            Command(ID_APP_EXIT);
        }
        m_pApp.reset();
    }
}

TEST_F(KeyRoutingTest, TheKeyboardMenuOpensBelowTheCurrentItemInView) {
    Start();
    std::string xml = "<r>";
    for (int i = 0; i < 60; ++i) xml += "<e" + std::to_string(i) + "/>";
    OpenThroughDialog(MakeFile("long.xml", xml + "</r>"));
    CXMLTreeCtrl& tree = ActiveView()->GetTreeCtrl();
    HTREEITEM hLast = tree.GetRootItem();
    tree.Expand(hLast, TVE_EXPAND);
    hLast = tree.GetNextSiblingItem(tree.GetChildItem(hLast));
    tree.Expand(hLast, TVE_EXPAND);
    for (HTREEITEM h = tree.GetChildItem(hLast); h; h = tree.GetNextSiblingItem(h)) hLast = h;
    tree.SelectItem(hLast);
    tree.SetScrollPos(SB_VERT, 0);
    tree.SetFocus();
    m_platform.menus.CloseWithoutChoice();
    PressKey(&tree, VK_APPS);
    ASSERT_EQ(m_platform.menus.Shown().size(), 1u);
    CRect rcLabel;
    ASSERT_TRUE(tree.GetItemRect(hLast, &rcLabel, TRUE)) << "the current item was scrolled into view";
    CPoint ptExpected(rcLabel.left + 1, rcLabel.bottom - 1);
    tree.ClientToScreen(&ptExpected);
    EXPECT_EQ(m_platform.menus.Shown()[0].pt.x, ptExpected.x);
    EXPECT_EQ(m_platform.menus.Shown()[0].pt.y, ptExpected.y);
    EXPECT_NE(m_platform.menus.Shown()[0].dump.find("Rename"), std::string::npos);
}
