// The keyboard focus after a modal box: whatever the box's service did with the focus while the box
// was up, the window that had it gets it back, unless that window went away meanwhile.
#include "platform/core/modalfocus.h"
#include "platform/core/filedialog.h"
#include "platform/core/menu.h"
#include "platform/core/messagebox.h"
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

struct ModalCase {
    const char* pszWhat;
    // Opens the box once its fake is told to steal the focus with pThief; pOwner owns a menu.
    std::function<void(CFakePlatform&, CWnd* pThief, CWnd* pOwner)> open;
};

void PrintTo(const ModalCase& c, std::ostream* os) { *os << c.pszWhat; }

const ModalCase kCases[] = {
    {"message box",
     [](CFakePlatform& platform, CWnd* pThief, CWnd*) {
         platform.messageBox.StealFocusWith(pThief);
         platform.messageBox.Answer(IDOK);
         EXPECT_EQ(AfxMessageBox(u"Sorry, unable to open file", MB_OK), IDOK);
     }},
    {"popup menu",
     [](CFakePlatform& platform, CWnd* pThief, CWnd* pOwner) {
         platform.menus.StealFocusWith(pThief);
         platform.menus.CloseWithoutChoice();
         CMenu menu;
         ASSERT_TRUE(menu.CreatePopupMenu());
         menu.AppendMenu(MF_STRING, 6, u"Current Level");
         EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, pOwner));
     }},
    {"file dialog",
     [](CFakePlatform& platform, CWnd* pThief, CWnd*) {
         platform.fileDialog.StealFocusWith(pThief);
         platform.fileDialog.Cancel();
         CFileDialog dialog(TRUE);
         EXPECT_EQ(dialog.DoModal(), IDCANCEL);
     }},
};

// Takes the focus for a box and, as it does, destroys another window.
class CDestroyingThief : public CWnd {
public:
    CWnd* pVictim = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SETFOCUS && pVictim) std::exchange(pVictim, nullptr)->DestroyWindow();
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ModalFocusTest : public ::testing::TestWithParam<ModalCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame.CreateEx(0, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(pTree->CreateEx(0, CRect(0, 0, 200, 200), &frame, 1234));
        ASSERT_TRUE(box.CreateEx(0, CRect(0, 0, 100, 50), nullptr, 0));
    }
    void TearDown() override {
        box.DestroyWindow();
        if (pTree) pTree->DestroyWindow();
        frame.DestroyWindow();
    }

    CFakePlatform platform;
    CWnd frame;
    std::unique_ptr<CWnd> pTree = std::make_unique<CWnd>();
    CWnd box;  // stands for the window of the box, which takes the focus while it is up
};

TEST_P(ModalFocusTest, TheWindowThatHadTheFocusGetsItBack) {
    pTree->SetFocus();
    GetParam().open(platform, &box, &frame);
    EXPECT_EQ(CWnd::GetFocus(), pTree.get());
}

TEST_P(ModalFocusTest, AWindowDestroyedMeanwhileIsNotGivenTheFocus) {
    pTree->SetFocus();
    CDestroyingThief thief;
    ASSERT_TRUE(thief.CreateEx(0, CRect(0, 0, 10, 10), nullptr, 0));
    thief.pVictim = pTree.get();
    GetParam().open(platform, &thief, &frame);
    EXPECT_FALSE(pTree->IsWindow());
    EXPECT_EQ(CWnd::GetFocus(), &thief) << "the focus stays where the box left it";
    thief.DestroyWindow();
}

TEST_P(ModalFocusTest, WithoutAFocusNoneIsGiven) {
    GetParam().open(platform, &box, &frame);
    EXPECT_EQ(CWnd::GetFocus(), &box) << "the focus stays where the box left it";
}

INSTANTIATE_TEST_SUITE_P(Boxes, ModalFocusTest, ::testing::ValuesIn(kCases));

// A keeper whose window object ends while the box is up leaves the focus alone afterwards.
TEST(ModalFocusKeeperTest, ForgetsAWindowThatEndsWhileTheBoxIsUp) {
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, CRect(0, 0, 10, 10), nullptr, 0));
    auto pFocus = std::make_unique<CWnd>();
    ASSERT_TRUE(pFocus->CreateEx(0, CRect(0, 0, 10, 10), nullptr, 0));
    pFocus->SetFocus();
    {
        const CModalFocusKeeper keep;
        other.SetFocus();
        pFocus.reset();  // ends the window object altogether
    }
    EXPECT_EQ(CWnd::GetFocus(), &other);
    other.DestroyWindow();
}

}  // namespace
