// CIdleScheduler: runs the application's idle work and delivers the platform's posted messages
// when something may need them, instead of on a clock. The places that pass input or a command on
// to the platform ask for an idle pass (the application's OnIdle: the bars' command state, the
// deferred deletions) once the event loop is reached again, or run it at once; so do a change of
// the active window and of the focus widget. A message posted to a platform window starts a
// one-shot timer that delivers it. While nothing happens, no timer runs.
//
// After a left-button release in a tree, posted messages are held back for the double-click time,
// so that a double click can still cancel what the first click posted.
#pragma once

#include <QObject>
#include <QTimer>

class CIdleScheduler : public QObject {
    Q_OBJECT
public:
    // The main window owns the scheduler and hands it to what it makes. The platform tells of
    // posted messages to one scheduler: the one made last, while it lives.
    CIdleScheduler();
    ~CIdleScheduler() override;
    CIdleScheduler(const CIdleScheduler&) = delete;
    CIdleScheduler& operator=(const CIdleScheduler&) = delete;

    // One idle pass once the event loop is reached again; requests made before it runs are one.
    void RequestIdle();
    // The idle pass now, which also answers a pending request: the application's OnIdle, then
    // idlePassed.
    void RunIdleNow();

    // Delivers the waiting posted messages now, ending any hold. Answers how many there were.
    int DeliverPostedMessages();
    // Keeps posted messages, those waiting and those still to come, back for nMs unless
    // DeliverPostedMessages comes first.
    void HoldPostedMessages(int nMs);
    bool IsHoldingPostedMessages() const { return m_bHolding; }

    // Whether a timer runs: an idle pass or a delivery of posted messages is due.
    bool IsIdlePending() const { return m_idleTimer.isActive(); }
    bool IsDeliveryPending() const { return m_deliveryTimer.isActive(); }
    // The idle passes run so far.
    int GetIdlePassCount() const { return m_nIdlePasses; }

signals:
    // An idle pass has run: what shows command state can bring itself in step.
    void idlePassed();
    // Posted messages were delivered: what shows a platform window can follow it.
    void postedMessagesDelivered();

private:
    static void OnMessagePosted();
    void OnDeliveryDue();

    QTimer m_idleTimer;
    QTimer m_deliveryTimer;
    bool m_bHolding = false;
    int m_nIdlePasses = 0;
};
