/*
 * Carries cursor state both ways: the platform's cursor goes out to a Qt widget, and the pointer's
 * position comes in through an event filter on the whole application. m_pShownOn holds the widget
 * that was last given a cursor, so that its own can be restored before another widget is served.
 */
#include "gui/services/qtcursorservice.h"

#include "gui/services/cursorimage.h"
#include "gui/services/qtconvert.h"
#include "gui/services/qtwindowhost.h"
#include "platform/core/wnd.h"

#include <QApplication>
#include <QMouseEvent>

// The QApplication must exist before this object does, as the filter is installed on it.
CQtCursorService::CQtCursorService() { qApp->installEventFilter(this); }

CQtCursorService::~CQtCursorService() {
    if (m_pShownOn) m_pShownOn->unsetCursor();
}

QWidget* CQtCursorService::TargetWidget() const {
    // A capture window without a client widget does not count, and the widget under the mouse is
    // used.
    if (QWidget* pCapture = ClientWidgetOf(CWnd::GetCapture())) return pCapture;
    return QApplication::widgetAt(QCursor::pos());
}

void CQtCursorService::OnCursorChanged(HCURSOR hCursor) {
    QWidget* pTarget = TargetWidget();
    if (m_pShownOn && m_pShownOn != pTarget) m_pShownOn->unsetCursor();
    m_pShownOn = pTarget;
    if (!pTarget) return;
    // The arrow is every widget's own cursor: going back to it gives the widget its own back.
    if (hCursor && hCursor == LoadStandardCursor(IDC_ARROW)) {
        pTarget->unsetCursor();
    } else {
        pTarget->setCursor(MakeQtCursor(hCursor));
    }
}

void CQtCursorService::OnCursorMoved(POINT ptScreen) { QCursor::setPos(ToQPoint(ptScreen)); }

bool CQtCursorService::eventFilter(QObject* pWatched, QEvent* pEvent) {
    switch (pEvent->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            NoteCursorPos(ToPoint(static_cast<QMouseEvent*>(pEvent)->globalPosition().toPoint()));
            break;
        default:
            break;
    }
    // The filter only observes: the base class returns false, so the event still reaches its
    // receiver.
    return QObject::eventFilter(pWatched, pEvent);
}
