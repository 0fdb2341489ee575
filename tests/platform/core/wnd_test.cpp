/*
 * Checks window coordinates, message delivery, focus, capture, invalidation and rectangle
 * arithmetic. A fixture creates a parent and one child that write into a shared log, so the order
 * of its entries shows which window was reached first. Input is offered to PreTranslateMessage
 * before it is dispatched, while posted messages wait until PumpPostedMessages runs.
 */
#include "platform/core/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the messages it receives and can consume keys in PreTranslateMessage.
class RecordingWnd : public CWnd {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    UINT consumeKey = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override {
        log->push_back(name + ":pre");
        // TRUE stops the message here; with consumeKey left at 0 the window lets the tests' keys
        // pass.
        return pMsg->message == WM_KEYDOWN && pMsg->wParam == consumeKey;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Other messages go to the base class unlogged, which keeps the expected lists short.
        // Entries carry the decimal number, so WM_KEYDOWN appears as msg256 and WM_COMMAND as
        // msg273.
        if (message == WM_KEYDOWN || message == WM_COMMAND || message == WM_SETFOCUS || message == WM_KILLFOCUS ||
            message == WM_CAPTURECHANGED)
            log->push_back(name + ":msg" + std::to_string(message));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct WndFixture : ::testing::Test {
    std::vector<std::string> log;
    RecordingWnd parent, child;
    void SetUp() override {
        // Set before CreateEx, because both overrides write through this pointer without checking
        // it.
        parent.log = child.log = &log;
        parent.name = "parent";
        child.name = "child";
        parent.SetScreenOrigin({100, 50});
        ASSERT_TRUE(parent.CreateEx(0, CRect(0, 0, 400, 300), nullptr, 1));
        ASSERT_TRUE(child.CreateEx(0, CRect(10, 20, 110, 220), &parent, 7));
    }
};

TEST_F(WndFixture, CoordinatesFollowTheParentChain) {
    POINT pt{5, 6};
    child.ClientToScreen(&pt);
    // The parent's origin 100,50 plus the child's offset 10,20 plus the point 5,6 gives 115,76.
    EXPECT_EQ(pt.x, 115);
    EXPECT_EQ(pt.y, 76);
    child.ScreenToClient(&pt);
    EXPECT_EQ(pt.x, 5);
    EXPECT_EQ(pt.y, 6);
    CRect rc;
    child.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 100, 200));
    EXPECT_EQ(child.GetDlgCtrlID(), 7u);
}

TEST_F(WndFixture, InputIsOfferedToTargetThenParentsBeforeDispatch) {
    parent.consumeKey = VK_F2;
    MSG f2{&child, WM_KEYDOWN, VK_F2, 0, {}};
    EXPECT_TRUE(DispatchInputMessage(f2));
    // The parent consumes F2, so no msg256 entry follows.
    EXPECT_EQ(log, (std::vector<std::string>{"child:pre", "parent:pre"}));

    log.clear();
    MSG del{&child, WM_KEYDOWN, VK_DELETE, 0, {}};
    EXPECT_FALSE(DispatchInputMessage(del));
    EXPECT_EQ(log, (std::vector<std::string>{"child:pre", "parent:pre", "child:msg256"}));
}

TEST_F(WndFixture, PostedMessagesArriveInOrderAndAreDroppedForDestroyedWindows) {
    child.PostMessage(WM_COMMAND, 1);
    parent.PostMessage(WM_COMMAND, 2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(PumpPostedMessages(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"child:msg273", "parent:msg273"}));

    child.PostMessage(WM_COMMAND, 3);
    child.DestroyWindow();
    // The message was still queued when its window was destroyed, so it is dropped and not
    // counted.
    EXPECT_EQ(PumpPostedMessages(), 0);
    EXPECT_TRUE(parent.GetChildren().empty());
}

int g_nPostNotifications = 0;
void CountPostNotification() { ++g_nPostNotifications; }

TEST_F(WndFixture, AnInstalledNotifierHearsOfEveryPostUntilItIsReplaced) {
    g_nPostNotifications = 0;
    // The call returns the notifier it replaces, which lets the test put the earlier one back
    // below.
    const PostedMessageNotifier pfnBefore = SetPostedMessageNotifier(&CountPostNotification);
    EXPECT_EQ(pfnBefore, nullptr);
    child.PostMessage(WM_COMMAND, 1);
    parent.PostMessage(WM_COMMAND, 2);
    EXPECT_EQ(g_nPostNotifications, 2);
    EXPECT_TRUE(log.empty());  // hearing of a post delivers nothing
    child.SendMessage(WM_COMMAND, 3);
    EXPECT_EQ(PumpPostedMessages(), 2);
    EXPECT_EQ(g_nPostNotifications, 2);  // sending and delivering are not posting

    EXPECT_EQ(SetPostedMessageNotifier(pfnBefore), &CountPostNotification);
    child.PostMessage(WM_COMMAND, 4);
    EXPECT_EQ(g_nPostNotifications, 2);
    EXPECT_EQ(PumpPostedMessages(), 1);
}

TEST_F(WndFixture, FocusAndCaptureAreSingleAndNotified) {
    child.SetFocus();
    parent.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &parent);
    // 7 is WM_SETFOCUS and 8 is WM_KILLFOCUS: the old owner hears of its loss before the new one
    // hears of its gain.
    EXPECT_EQ(log, (std::vector<std::string>{"child:msg7", "child:msg8", "parent:msg7"}));

    log.clear();
    child.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &child);
    ReleaseCapture();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // Taking the capture logs nothing; releasing it sends WM_CAPTURECHANGED, 533, to the window
    // that held it.
    EXPECT_EQ(log, (std::vector<std::string>{"child:msg533"}));
}

TEST_F(WndFixture, InvalidationIsRecordedAndHeldWhileRedrawIsOff) {
    // Clears whatever is already invalid, so that the next check sees part alone.
    child.ValidateAll();
    CRect part(1, 2, 30, 40);
    child.InvalidateRect(&part);
    EXPECT_EQ(child.GetInvalidRect(), part);
    child.SetRedraw(FALSE);
    child.Invalidate();
    // With redraw off the area still grows, here from part to the whole client rectangle.
    EXPECT_EQ(child.GetInvalidRect(), CRect(0, 0, 100, 200));
    EXPECT_FALSE(child.IsRedrawEnabled());
}

TEST(RectTest, NormalizeAndHalfOpenContainment) {
    CRect rc(10, 20, 0, 5);
    rc.NormalizeRect();
    // Both pairs are reversed, so left and right swap to 0 and 10, top and bottom to 5 and 20.
    EXPECT_EQ(rc, CRect(0, 5, 10, 20));
    EXPECT_TRUE(rc.PtInRect({0, 5}));
    // The right and bottom edges lie outside, so x 10 and y 20 already miss.
    EXPECT_FALSE(rc.PtInRect({10, 5}));
    EXPECT_FALSE(rc.PtInRect({5, 20}));
    // The coordinate is packed into 16 bits and must come back with its sign, not as 65533.
    EXPECT_EQ(GET_X_LPARAM(MAKELPARAM(-3, 70)), -3);
    EXPECT_EQ(GET_Y_LPARAM(MAKELPARAM(-3, 70)), 70);
}

}  // namespace
