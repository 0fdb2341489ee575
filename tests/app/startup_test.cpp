// Start-up of the editor: the empty main frame, its menu, size, title and bars, the settings' key and the recent-file
// list, and a start-up that cannot make its toolbar.
#include "tests/app/appfixture.h"

#include "app/resource.h"
#include "platform/core/messagebox.h"
#include "platform/core/trace.h"
#include "platform/docview/recentfiles.h"
#include "tests/support/utf8.h"

namespace {

// Reads the titles by position, mnemonic ampersands included. A null menu gives an empty list,
// because the loop tests the pointer before asking for the count.
std::vector<std::string> MenuBarTitles(CMenu* pMenu) {
    std::vector<std::string> vecTitles;
    for (int i = 0; pMenu && i < pMenu->GetMenuItemCount(); ++i) {
        std::u16string text;
        pMenu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        vecTitles.push_back(Utf8ReplacingInvalid(text));
    }
    return vecTitles;
}

}  // namespace

TEST_F(AppTest, StartsWithAnEmptyMainFrameWithoutArguments) {
    Start();
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(Children().empty());
    EXPECT_TRUE(Main().IsWindowVisible());
    CRect rc;
    Main().GetWindowRect(&rc);
    EXPECT_EQ(rc.Width(), 500);
    EXPECT_EQ(rc.Height(), 400);
    EXPECT_EQ(Utf8ReplacingInvalid(Main().GetWindowText()), "TVelquin");
    EXPECT_EQ(Utf8ReplacingInvalid(GetMessageBoxCaption()), "TVelquin");
    EXPECT_EQ(MenuBarTitles(Main().GetMenu()), (std::vector<std::string>{"&File", "&View", "&Help"}));
    EXPECT_EQ(Utf8ReplacingInvalid(Main().m_wndStatusBar.GetPaneText(0)), "Ready");
    // Four panes are the message and three indicators; the toolbar's thirteen include its
    // separators.
    EXPECT_EQ(Main().m_wndStatusBar.GetCount(), 4);
    EXPECT_EQ(Main().m_wndToolBar.GetCount(), 13);
    EXPECT_EQ(Main().m_wndToolBar.GetAlignment(), CBRS_ALIGN_TOP);
    EXPECT_EQ(Main().m_wndStatusBar.GetAlignment(), CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(Utf8ReplacingInvalid(m_pApp->GetRegistryKey()), "Local AppWizard-Generated Applications");
    ASSERT_NE(m_pApp->GetRecentFileList(), nullptr);
    // The size is the number of places, 4 here although no file has been opened.
    EXPECT_EQ(m_pApp->GetRecentFileList()->GetSize(), 4);
    EXPECT_TRUE(m_platform.messageBox.Shown().empty());
}

TEST_F(AppTest, AStartWithoutItsToolbarEndsWithATraceLineAndNoMessage) {
    std::vector<std::string> vecTrace;
    // The sink holds a reference to vecTrace, so the previous sink has to be back before this
    // function returns. Each text is copied into a string because a string_view owns nothing.
    const TraceSink previous = SetTraceSink([&vecTrace](std::string_view text) { vecTrace.emplace_back(text); });
    // Made directly rather than with Start(), because the broken toolbar has to be registered
    // between construction and InitInstance().
    CTVelquinApp app;
    ToolbarResource broken;
    broken.vecButtons = {ID_FILE_NEW};  // one button, but no image for it
    app.GetResources().RegisterToolbar(IDR_MAINFRAME, broken);
    EXPECT_FALSE(app.InitInstance());
    SetTraceSink(previous);
    EXPECT_EQ(vecTrace, (std::vector<std::string>{"Failed to create toolbar\n"}));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(m_platform.messageBox.Shown().empty());
}

TEST_F(AppTest, RecentFilesComeFromTheSettingsAndFollowOpenAndSaveAs) {
    const std::u16string older = MakeFile("older.xml", "<a/>");
    const std::u16string opened = MakeFile("opened.xml", "<b/>");
    // The same key and name the application uses, set before writing so that Start() finds the
    // entry.
    m_platform.settings.SetApplicationKey(u"Local AppWizard-Generated Applications", u"TVelquin");
    m_platform.settings.WriteProfileString(u"Recent File List", u"File1", older);
    Start();
    ASSERT_EQ(m_pApp->GetRecentFileMenuTexts().size(), 1u);
    EXPECT_EQ(m_pApp->GetRecentFileMenuTexts()[0], u"&1 " + older);

    OpenThroughDialog(opened);
    const std::u16string savedAs = PathIn("saved.xml");
    // The dialog is scripted, so its answer has to be set before the command that opens it.
    m_platform.fileDialog.ChoosePath(savedAs);
    ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
    // Newest first: the list grows from older, to opened and older, to savedAs, opened and older.
    // Saving under a new name adds an entry and leaves that of the old name; the fourth place
    // stays empty.
    EXPECT_EQ(m_platform.settings.GetProfileString(u"Recent File List", u"File1"), savedAs);
    EXPECT_EQ(m_platform.settings.GetProfileString(u"Recent File List", u"File2"), opened);
    EXPECT_EQ(m_platform.settings.GetProfileString(u"Recent File List", u"File3"), older);
    EXPECT_EQ(m_platform.settings.GetProfileString(u"Recent File List", u"File4"), u"");
}
