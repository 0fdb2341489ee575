/*
 * Sends one Qt key press to a platform window in stages, rechecking between them that the window
 * still exists.
 */
#include "gui/keydispatch.h"

#include "gui/idlescheduler.h"
#include "gui/keytranslation.h"
#include "gui/qtconvert.h"
#include "platform/core/wnd.h"

#include <QCursor>
#include <QKeyEvent>

void DispatchKeyPress(CWnd* pWnd, const QKeyEvent& event) {
    if (!pWnd || !pWnd->IsWindow()) return;
    const POINT ptScreen = ToPoint(QCursor::pos());
    bool bTaken = false;
    // A key without a code skips this stage but can still type characters.
    if (const UINT nVirtKey = VirtualKeyOf(event); nVirtKey != 0) {
        MSG msg = KeyDownMessage(pWnd, nVirtKey, event, ptScreen);
        bTaken = DispatchInputMessage(msg);
    }
    for (const QChar ch : TypedText(event)) {
        // Any earlier handler may have destroyed the window.
        if (bTaken || !pWnd->IsWindow()) break;
        MSG msg = CharMessage(pWnd, ch.unicode(), event, ptScreen);
        DispatchInputMessage(msg);
    }
    CIdleScheduler::Instance().DeliverPostedMessages();
}
