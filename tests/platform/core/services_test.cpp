/*
 * Checks the set of platform services that a host installs, and the defaults that stand in for
 * members left null. The first test calls each kind of service with nothing installed; the second
 * nests fakes and a partial set, and checks that every layer is put back. Sets have to be restored
 * in reverse order of installation, which the nested scopes take care of.
 */
#include "platform/core/services.h"
#include "platform/core/filedialog.h"
#include "platform/core/keystate.h"
#include "platform/core/menu.h"
#include "platform/core/messagebox.h"
#include "platform/core/recttracker.h"
#include "platform/core/settings.h"
#include "platform/core/shell.h"
#include "platform/core/wnd.h"
#include "platform/draw/textmetrics.h"
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

namespace {

// With no host, every service answers without a person and without changing anything.
TEST(ServicesTest, HeadlessDefaultsAnswerCautiously) {
    const PlatformServices& services = GetPlatformServices();
    // The rest is only meaningful without a host, so a set left installed by another test stops
    // this one here.
    ASSERT_EQ(services.pMessageBox, nullptr) << "nothing installed";
    ASSERT_EQ(services.pTextMetrics, nullptr) << "nothing installed";
    // Three characters at 8 each.
    EXPECT_EQ(GetTextMetrics().TextWidth(u"abc"), 24) << "fixed-width default";

    EXPECT_EQ(AfxMessageBox(u"Delete?", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(u"Save?", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(AfxMessageBox(u"Done", MB_OK), IDOK);

    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, CRect(0, 0, 10, 10), nullptr, 1));
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 1, u"Rename\tF2");
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);

    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    EXPECT_EQ(ShellExecute(nullptr, u"open", u"https://example.org", u"", u"", SW_SHOW), SE_ERR_ACCESSDENIED);
    CFileDialog dialog(TRUE);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    CRectTracker tracker;
    EXPECT_FALSE(tracker.TrackRubberBand(&owner, CPoint(1, 1), TRUE));
    // The refused rubber band must not leave the mouse captured.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // The default settings store does accept a write and reads it back.
    EXPECT_TRUE(GetSettingsStore().WriteProfileInt(u"Section", u"Entry", 3));
    EXPECT_EQ(GetSettingsStore().GetProfileInt(u"Section", u"Entry", 0), 3);
}

TEST(ServicesTest, InstallingAnswersThePreviousSetSoThatItCanBePutBack) {
    // Kept to show at the end that the same default object is in use again, not merely an equal
    // one.
    const ITextMetrics* pDefaultMetrics = &GetTextMetrics();
    {
        CFakePlatform outer;
        EXPECT_EQ(GetPlatformServices().pMessageBox, &outer.messageBox);
        EXPECT_EQ(&GetTextMetrics(), &outer.textMetrics);
        {
            CFakePlatform inner;
            inner.messageBox.Answer(IDYES);
            EXPECT_EQ(AfxMessageBox(u"inner", MB_YESNO), IDYES);
            // The box went to the inner fake alone.
            EXPECT_TRUE(outer.messageBox.Shown().empty());
        }
        EXPECT_EQ(GetPlatformServices().pMessageBox, &outer.messageBox);
        EXPECT_EQ(GetPlatformServices().pTextMetrics, &outer.textMetrics);

        // Only the members given are replaced; the rest fall back to their defaults.
        PlatformServices onlyBox;
        onlyBox.pMessageBox = &outer.messageBox;
        // Installing replaces the whole set instead of merging into it, so the outer menu service
        // is gone until the previous set is put back.
        const PlatformServices previous = InstallPlatformServices(onlyBox);
        EXPECT_EQ(previous.pMenu, &outer.menus);
        EXPECT_EQ(GetPlatformServices().pMenu, nullptr);
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, CRect(0, 0, 10, 10), nullptr, 1));
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, 1, u"Rename");
        EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0) << "the headless menu answers";
        EXPECT_TRUE(outer.menus.Shown().empty()) << "the fake is not asked";
        // Put back while outer is still alive, so that the set is whole again before its scope
        // ends.
        InstallPlatformServices(previous);
        EXPECT_EQ(GetPlatformServices().pMenu, &outer.menus);
    }
    EXPECT_EQ(GetPlatformServices().pMessageBox, nullptr);
    // The member goes back to null, while GetTextMetrics still answers with the default object.
    EXPECT_EQ(GetPlatformServices().pTextMetrics, nullptr);
    EXPECT_EQ(&GetTextMetrics(), pDefaultMetrics);
}

}  // namespace
