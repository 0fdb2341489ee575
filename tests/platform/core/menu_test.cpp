/*
 * Checks menus from building to tracking: commands, default entry, queries by position or command,
 * and who owns a popup. A fixture builds one context menu with two popups, and the fake platform
 * answers each TrackPopupMenu from a script while recording a text dump of what was shown. A
 * choice reaches the owner as a posted message, so tests call PumpPostedMessages before looking at
 * the recorder, unless TPM_RETURNCMD hands the choice straight back.
 */
#include "platform/core/menu.h"
#include "platform/core/wnd.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/menudump.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Owner window that notes the command ids it receives, so that a test can tell whether a command
// arrived and when.
class CommandRecorder : public CWnd {
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM /*lParam*/) override {
        // The command id is in the low word of wParam.
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

// The tree's context menu on an item: two entries, two popups and a separator.
struct MenuFixture : ::testing::Test {
    // Declared first so that it is destroyed last, after the owner and the menus that use it.
    CFakePlatform platform;
    CommandRecorder owner;
    CMenu menu, add, sort;

    void SetUp() override {
        ASSERT_TRUE(add.CreatePopupMenu());
        add.AppendMenu(MF_STRING, 3, u"New Sibling\tINS");
        add.AppendMenu(MF_STRING, 4, u"New Child Item\tCtrl+INS");
        add.AppendMenu(MF_STRING, 5, u"New Root Item\tShift+INS");
        ASSERT_TRUE(sort.CreatePopupMenu());
        sort.AppendMenu(MF_STRING, 6, u"Current Level\tCtrl+S");
        sort.AppendMenu(MF_STRING, 7, u"Current Level And Below\tCtrl+Shift+S");
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.AppendMenu(MF_STRING, 1, u"Rename\tF2");
        menu.AppendMenu(MF_STRING, 2, u"Delete\tDEL");
        // A popup is passed as its handle cast to an integer, in the place where a plain entry has
        // its command id. From here on the popup belongs to the menu.
        ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(add.m_hMenu), u"Add"));
        menu.AppendMenu(MF_SEPARATOR);
        ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sort.m_hMenu), u"Sort"));
    }
};

// Expected dump: the command id in brackets, ">" for a popup with its entries indented below,
// dashes for a separator. Tabs appear as a written-out \t so that each entry stays on one line.
constexpr const char* kContextMenuDump =
    "Rename\\tF2 [1]\n"
    "Delete\\tDEL [2]\n"
    "Add >\n"
    "  New Sibling\\tINS [3]\n"
    "  New Child Item\\tCtrl+INS [4]\n"
    "  New Root Item\\tShift+INS [5]\n"
    "-----\n"
    "Sort >\n"
    "  Current Level\\tCtrl+S [6]\n"
    "  Current Level And Below\\tCtrl+Shift+S [7]\n";

TEST_F(MenuFixture, ChosenCommandIsShownThenDeliveredAfterTrackingReturns) {
    platform.menus.Choose(4);
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, 100, 200, &owner));
    // The choice is only queued at this point; the pump below delivers that one message.
    EXPECT_TRUE(owner.commands.empty()) << "the command must arrive after the menu has closed";

    ASSERT_EQ(platform.menus.Shown().size(), 1u);
    const ShownMenu& shown = platform.menus.Shown()[0];
    EXPECT_EQ(shown.dump, kContextMenuDump);
    EXPECT_EQ(shown.pt.x, 100);
    EXPECT_EQ(shown.pt.y, 200);
    EXPECT_EQ(shown.pOwner, &owner);

    EXPECT_EQ(PumpPostedMessages(), 1);
    EXPECT_EQ(owner.commands, std::vector<UINT>{4});
}

TEST_F(MenuFixture, ClosingWithoutChoiceDeliversNothing) {
    platform.menus.CloseWithoutChoice();
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, 0, 0, &owner));
    EXPECT_EQ(PumpPostedMessages(), 0);
    EXPECT_TRUE(owner.commands.empty());
}

TEST_F(MenuFixture, ReturnCmdAnswersTheChoiceAndPostsNothing) {
    platform.menus.Choose(7);
    platform.menus.CloseWithoutChoice();
    // With TPM_RETURNCMD the result is the id itself, and 0 stands for closing without a choice.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 7);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    EXPECT_EQ(PumpPostedMessages(), 0);
}

TEST_F(MenuFixture, ChoiceThatIsNoEnabledCommandCountsAsNone) {
    menu.EnableMenuItem(2, MF_BYCOMMAND | MF_GRAYED);
    // Position 0 of the Add popup is command 3, the third choice tried below.
    add.EnableMenuItem(0, MF_BYPOSITION | MF_DISABLED);
    // Not in the menu, grayed, disabled inside a popup, and a popup's own position.
    for (UINT nChoice : {99u, 2u, 3u, kNoMenuItem}) {
        platform.menus.Choose(nChoice);
        EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0) << nChoice;
        // Scripted a second time because each tracking uses up one choice: first the returned
        // command is checked, then the posted one.
        platform.menus.Choose(nChoice);
        menu.TrackPopupMenu(0, 0, 0, &owner);
        EXPECT_EQ(PumpPostedMessages(), 0) << nChoice;
    }
}

TEST_F(MenuFixture, DefaultEntryIsKeptAndShown) {
    EXPECT_EQ(menu.GetDefaultItem(0), kNoMenuItem);
    EXPECT_TRUE(menu.SetDefaultItem(2));
    EXPECT_EQ(menu.GetDefaultItem(0), 2u);
    // With TRUE the answer is a position instead of an id: command 2 sits at position 1.
    EXPECT_EQ(menu.GetDefaultItem(0, TRUE), 1u);
    EXPECT_TRUE(menu.SetDefaultItem(0, TRUE));
    EXPECT_EQ(menu.GetDefaultItem(0), 1u) << "one default at a time";
    EXPECT_NE(menu.GetMenuState(1, MF_BYCOMMAND) & MF_DEFAULT, 0u);
    EXPECT_EQ(menu.GetMenuState(2, MF_BYCOMMAND) & MF_DEFAULT, 0u);

    EXPECT_FALSE(menu.SetDefaultItem(99));
    EXPECT_FALSE(menu.SetDefaultItem(3, TRUE)) << "a separator cannot be the default";
    EXPECT_FALSE(menu.SetDefaultItem(5)) << "an entry of a popup is not this menu's default";
    // A refused SetDefaultItem leaves the earlier default in place.
    EXPECT_EQ(menu.GetDefaultItem(0), 1u);

    menu.EnableMenuItem(1, MF_GRAYED);
    // A grayed default is kept but not reported, unless GMDI_USEDISABLED asks for it.
    EXPECT_EQ(menu.GetDefaultItem(0), kNoMenuItem);
    EXPECT_EQ(menu.GetDefaultItem(GMDI_USEDISABLED), 1u);

    platform.menus.CloseWithoutChoice();
    menu.TrackPopupMenu(0, 0, 0, &owner);
    const std::string& dump = platform.menus.Shown()[0].dump;
    EXPECT_EQ(dump.substr(0, dump.find('\n')), "Rename\\tF2 [1] (default) (grayed)");

    // Passing kNoMenuItem clears the default, so even GMDI_USEDISABLED finds none afterwards.
    EXPECT_TRUE(menu.SetDefaultItem(kNoMenuItem));
    EXPECT_EQ(menu.GetDefaultItem(GMDI_USEDISABLED), kNoMenuItem);
}

TEST_F(MenuFixture, QueriesAnswerByPositionAndByCommand) {
    EXPECT_EQ(menu.GetMenuItemCount(), 5);
    EXPECT_EQ(menu.GetMenuItemID(1), 2u);
    EXPECT_EQ(menu.GetMenuItemID(2), kNoMenuItem) << "popup entry";
    EXPECT_EQ(menu.GetMenuItemID(3), 0u) << "separator";
    EXPECT_EQ(menu.GetMenuItemID(5), kNoMenuItem);
    EXPECT_EQ(menu.GetMenuItemID(-1), kNoMenuItem);

    std::u16string text;
    // The result is the text length, tab included: 13 + 1 + 6 = 20. A lookup by command also
    // searches the popups.
    EXPECT_EQ(menu.GetMenuString(6, text, MF_BYCOMMAND), 20) << "found inside the Sort popup";
    EXPECT_EQ(text, u"Current Level\tCtrl+S");
    EXPECT_EQ(menu.GetMenuString(4, text, MF_BYPOSITION), 4);
    EXPECT_EQ(text, u"Sort");
    EXPECT_EQ(menu.GetMenuString(42, text, MF_BYCOMMAND), 0);
    // A failed lookup empties the string, so the "Sort" read before does not linger.
    EXPECT_TRUE(text.empty());

    CMenu* pSort = menu.GetSubMenu(4);
    ASSERT_NE(pSort, nullptr);
    EXPECT_EQ(pSort->GetSafeHmenu(), sort.GetSafeHmenu());
    EXPECT_EQ(menu.GetSubMenu(0), nullptr);

    // CheckMenuItem and EnableMenuItem answer the state before the call, which is why each second
    // call reports what the first one set.
    EXPECT_EQ(menu.CheckMenuItem(7, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(menu.CheckMenuItem(7, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(menu.EnableMenuItem(1, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(menu.EnableMenuItem(1, MF_ENABLED), MF_GRAYED);
    // An unknown command needs an answer of its own, because MF_ENABLED is 0 and is a valid
    // previous state.
    EXPECT_EQ(menu.EnableMenuItem(42, MF_GRAYED), kNoMenuItem);
}

TEST(MenuTest, PopupsBelongToTheirMenuAndBadHandlesAreRefused) {
    CFakePlatform platform;
    CMenu sub;
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        ASSERT_TRUE(sub.CreatePopupMenu());
        ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.m_hMenu), u"Sub"));
        // The menu already contains sub, so this would close a loop, and a walk down the popups
        // would never end.
        EXPECT_FALSE(sub.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(menu.m_hMenu), u"Loop"));
        EXPECT_FALSE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(menu.m_hMenu), u"Self"));
        EXPECT_FALSE(menu.AppendMenu(MF_POPUP, 12345, u"Not a menu"));
        // An object that already holds a menu refuses to create another one.
        EXPECT_FALSE(menu.CreatePopupMenu());
    }
    // Destroying the menu destroyed its popup; the popup's own object notices, also once a new menu
    // has been made (which must never be taken for the old one).
    CMenu later;
    ASSERT_TRUE(later.CreatePopupMenu());
    EXPECT_EQ(sub.GetSafeHmenu(), nullptr);
    EXPECT_FALSE(sub.DestroyMenu());
    EXPECT_EQ(sub.GetMenuItemCount(), -1);
    EXPECT_FALSE(sub.AppendMenu(MF_STRING, 1, u"x"));
    // The append through the stale sub must not have landed in the newer menu.
    EXPECT_EQ(later.GetMenuItemCount(), 0);

    CWnd owner;
    EXPECT_FALSE(sub.TrackPopupMenu(0, 0, 0, &owner));
    CMenu empty;
    ASSERT_TRUE(empty.CreatePopupMenu());
    EXPECT_FALSE(empty.TrackPopupMenu(0, 0, 0, nullptr)) << "a menu needs an owner";
    // Both refusals happen before the platform is asked to show anything.
    EXPECT_TRUE(platform.menus.Shown().empty());
}

TEST(MenuTest, MenuWithoutScriptedChoiceIsReportedAndClosed) {
    CFakePlatform platform;
    CWnd owner;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 15, u"Copy Here");
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    const std::vector<std::string> unexpected = platform.menus.TakeUnexpected();
    ASSERT_EQ(unexpected.size(), 1u);
    // The report names the entries of the menu, so a failing test shows which menu came up.
    EXPECT_NE(unexpected[0].find("Copy Here [15]"), std::string::npos);
}

}  // namespace
