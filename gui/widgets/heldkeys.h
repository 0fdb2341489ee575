// CHeldKeys: the keys typed into a document window while its view is busy, kept in the order they
// were typed, each with the modifiers it was typed with, and handed to the view once the window
// takes input again. Escape, and Space on a focused button (the Cancel of the busy panel), are not
// held: they reach the busy panel at once. A held key also keeps Qt's shortcuts from taking it, so
// that a shortcut typed meanwhile goes to the view's own key handling, like any other key.
// Costs: one copy of the key event per key typed while busy; nothing while the window is free.
#pragma once

#include <QObject>

#include <deque>
#include <memory>

class QKeyEvent;
class QWidget;

class CHeldKeys : public QObject {
public:
    explicit CHeldKeys(QObject* pParent = nullptr);
    ~CHeldKeys() override;
    CHeldKeys(const CHeldKeys&) = delete;
    CHeldKeys& operator=(const CHeldKeys&) = delete;

    // Looks at the keys sent to pWidget (one that may have the focus while the view is busy).
    void Watch(QWidget* pWidget);
    // While holding, the watched widgets' key presses are kept instead of handled.
    void SetHolding(bool bHolding);
    // Sends the held keys, oldest first, to the focus inside pView (pView itself when none), for
    // as long as holding stays off: a key that makes the view busy again keeps the rest held.
    // A delivery asked for while one runs (a key that waits in a loop of its own) is left to it.
    void Deliver(QWidget* pView);
    // Forgets the held keys (their window went behind another before they could be delivered).
    void Drop();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    std::deque<std::unique_ptr<QKeyEvent>> m_keys;
    bool m_bHolding = false;
    bool m_bDelivering = false;
};
