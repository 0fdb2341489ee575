// The idle pass and the delivery of posted messages run when input or a posted message calls for
// them; while nothing happens no timer runs.
#include "tests/gui/guitestsupport.h"

#include "gui/services/idlescheduler.h"
#include "platform/core/wnd.h"

#include <QTest>

#include <functional>

namespace {

constexpr UINT kMsgProbe = WM_USER + 7;

// Counts the probe messages it receives.
class ProbeWnd : public CWnd {
public:
    int nReceived = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kMsgProbe) ++nReceived;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class IdleSchedulerTest : public TreeWidgetFixture {
protected:
    void SetUp() override {
        TreeWidgetFixture::SetUp();
        ASSERT_TRUE(probe.CreateEx(0, CRect(0, 0, 10, 10), nullptr, 1));
        // A hold left by an earlier click runs out first.
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return !Scheduler().IsIdlePending() && !Scheduler().IsDeliveryPending(); }));
    }

    CIdleScheduler& Scheduler() { return idle; }

    ProbeWnd probe;
};

TEST_F(IdleSchedulerTest, NothingRunsWhileNothingHappens) {
    const int nPasses = Scheduler().GetIdlePassCount();
    QTest::qWait(300);
    EXPECT_EQ(Scheduler().GetIdlePassCount(), nPasses);
    EXPECT_FALSE(Scheduler().IsIdlePending());
    EXPECT_FALSE(Scheduler().IsDeliveryPending());
}

TEST_F(IdleSchedulerTest, AMessagePostedOutsideInputIsDeliveredOnceTheEventLoopIsReached) {
    const int nPasses = Scheduler().GetIdlePassCount();
    probe.PostMessage(kMsgProbe);
    probe.PostMessage(kMsgProbe);
    EXPECT_EQ(probe.nReceived, 0);
    EXPECT_TRUE(Scheduler().IsDeliveryPending());
    QCoreApplication::processEvents();
    EXPECT_EQ(probe.nReceived, 2);
    // What was delivered may have been a command: one idle pass follows it, and then all is quiet.
    EXPECT_EQ(Scheduler().GetIdlePassCount(), nPasses + 1);
    EXPECT_FALSE(Scheduler().IsDeliveryPending());
    EXPECT_FALSE(Scheduler().IsIdlePending());
}

TEST_F(IdleSchedulerTest, InputAsksForOneIdlePassOnceTheEventLoopIsReached) {
    tree.SelectItem(hRoot);
    QCoreApplication::processEvents();
    const int nPasses = Scheduler().GetIdlePassCount();
    // Three keys handled before the event loop is reached again.
    QTest::keyClick(pWidget, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(pWidget, Qt::Key_Down);
    QTest::keyClick(pWidget, Qt::Key_Down);
    EXPECT_EQ(tree.GetSelectedItem(), hChildNodes);
    EXPECT_EQ(Scheduler().GetIdlePassCount(), nPasses);
    EXPECT_TRUE(Scheduler().IsIdlePending());
    QCoreApplication::processEvents();
    EXPECT_EQ(Scheduler().GetIdlePassCount(), nPasses + 1);
    EXPECT_FALSE(Scheduler().IsIdlePending());
}

// A message posted while a hold runs waits for the hold's end: its time running out, or the next
// input passed on to the platform.
TEST_F(IdleSchedulerTest, AHoldKeepsPostedMessagesBackUntilItEnds) {
    struct Case {
        const char* name;
        int nHoldMs;
        std::function<void()> endHold;
    };
    const Case cases[] = {
        {"time runs out", 50, [] { QTest::qWait(100); }},
        {"key in the tree", 60000, [this] { QTest::keyClick(pWidget, Qt::Key_Down); }},
        {"wheel over the tree", 60000,
         [this] {
             QWheelEvent wheel(QPointF(20, 20), QPointF(ToScreen(QPoint(20, 20))), QPoint(), QPoint(0, 120),
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(pWidget->viewport(), &wheel);
         }},
    };
    for (const Case& c : cases) {
        probe.nReceived = 0;
        Scheduler().HoldPostedMessages(c.nHoldMs);
        probe.PostMessage(kMsgProbe);
        QCoreApplication::processEvents();
        EXPECT_EQ(probe.nReceived, 0) << c.name;
        EXPECT_TRUE(Scheduler().IsHoldingPostedMessages()) << c.name;
        c.endHold();
        EXPECT_EQ(probe.nReceived, 1) << c.name;
        EXPECT_FALSE(Scheduler().IsHoldingPostedMessages()) << c.name;
        EXPECT_FALSE(Scheduler().IsDeliveryPending()) << c.name;
    }
}

}  // namespace
