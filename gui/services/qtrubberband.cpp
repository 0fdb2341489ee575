/*
 * Turns Qt's event delivery into a blocking call that answers one input at a time.
 * NextRubberBandEvent runs a local loop with an application-wide event filter; the filter swallows
 * input, queues what matters to the band and quits the loop. The caller asks again after each
 * mouse move, and any other kind of event ends the run. The band itself is an overlay widget that
 * DrawBand moves and EraseBand hides.
 */
#include "gui/services/qtrubberband.h"

#include "gui/services/qtconvert.h"
#include "gui/services/qtwindowhost.h"
#include "gui/widgets/bandoverlay.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

bool IsTerminal(RubberBandEvent::Kind kind) { return kind != RubberBandEvent::Kind::MouseMove; }

bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The client widget owns the overlay as its parent and may have deleted it already; the pointer is
// then null and the delete does nothing.
CQtRubberBandService::~CQtRubberBandService() { delete m_pOverlay.data(); }

RubberBandEvent CQtRubberBandService::NextRubberBandEvent(CWnd* pWnd) {
    // One pass of the loop can record several inputs before it quits, so later calls take those
    // from the queue without waiting.
    if (m_queue.empty()) {
        m_pWnd = pWnd;
        m_pClient = ClientWidgetOf(pWnd);
        // With no visible client no input could end the loop sensibly, so the run is cancelled at
        // once.
        if (!m_pClient || !m_pClient->isVisible()) return RubberBandEvent{};
        QEventLoop loop;
        // Set only while the loop runs: the filter does nothing without it, and Record needs it to
        // quit.
        m_pLoop = &loop;
        qApp->installEventFilter(this);
        loop.exec();
        qApp->removeEventFilter(this);
        m_pLoop = nullptr;
    }
    RubberBandEvent next;  // a cancel, unless an input arrived
    if (!m_queue.empty()) {
        next = m_queue.front();
        m_queue.pop_front();
    }
    // Whatever came after the end of a run belongs to no run.
    if (IsTerminal(next.kind)) m_queue.clear();
    return next;
}

void CQtRubberBandService::Record(RubberBandEvent::Kind kind, QPoint ptGlobal) {
    POINT pt = ToPoint(ptGlobal);
    // The filter calls EndsRun first, so this is reached only while m_pClient is set.
    m_pWnd->ScreenToClient(&pt);
    m_queue.push_back(RubberBandEvent{kind, pt});
    m_pLoop->quit();
}

bool CQtRubberBandService::EndsRun(QObject* pWatched, QEvent* pEvent) const {
    if (!m_pClient) return true;
    const QWidget* pWindow = m_pClient->window();
    // Only the client and its top-level window count; another window that closes or loses
    // activation does not end the run.
    if (pWatched != pWindow && pWatched != m_pClient) return false;
    switch (pEvent->type()) {
        case QEvent::Hide:
        case QEvent::Close:
        case QEvent::WindowDeactivate:
            return true;
        default:
            return false;
    }
}

bool CQtRubberBandService::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (!m_pLoop) return QObject::eventFilter(pWatched, pEvent);
    if (EndsRun(pWatched, pEvent)) {
        // A default event is the cancel. The event behind it still goes on to Qt, so the window
        // hides or closes as usual.
        m_queue.push_back(RubberBandEvent{});
        m_pLoop->quit();
        return QObject::eventFilter(pWatched, pEvent);
    }
    // Input goes to no window while the band runs; the inputs of the run are recorded.
    if (!pWatched->isWidgetType() || !IsInput(pEvent->type())) return QObject::eventFilter(pWatched, pEvent);
    // The result is not needed: input that is not recorded, such as a wheel turn or a left press,
    // is swallowed too, and the loop keeps waiting.
    TakeInput(pEvent);
    return true;
}

bool CQtRubberBandService::TakeInput(QEvent* pEvent) {
    switch (pEvent->type()) {
        case QEvent::MouseMove: {
            const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            Record(RubberBandEvent::Kind::MouseMove, pMouse->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            if (pMouse->button() != Qt::LeftButton) return false;
            Record(RubberBandEvent::Kind::LButtonUp, pMouse->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseButtonPress: {
            const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            if (pMouse->button() != Qt::RightButton) return false;
            Record(RubberBandEvent::Kind::RButtonDown, pMouse->globalPosition().toPoint());
            return true;
        }
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(pEvent)->key() != Qt::Key_Escape) return false;
            // A key event has no mouse position, so the cursor's present one is used.
            Record(RubberBandEvent::Kind::Escape, QCursor::pos());
            return true;
        default:
            return false;
    }
}

void CQtRubberBandService::DrawBand(CWnd* pWnd, const CRect& rc) {
    QWidget* pClient = ClientWidgetOf(pWnd);
    if (!pClient) return;
    // An overlay is clipped to its parent, so a band in another client needs a new one; the delete
    // sets the pointer to null, and the next line then makes it.
    if (m_pOverlay && m_pOverlay->parentWidget() != pClient) delete m_pOverlay.data();
    if (!m_pOverlay) m_pOverlay = new CBandOverlay(pClient);
    // The band must come with left before right and top before bottom: from x = 50 to 20 the width
    // is -30 and is drawn as 1.
    const QPoint ptTopLeft = ClientPointToWidget(pWnd, POINT{rc.left, rc.top}, pClient);
    // An empty band (a line, or the press point itself) is still one pixel wide and high.
    m_pOverlay->setGeometry(QRect(ptTopLeft, QSize(std::max(rc.Width(), 1), std::max(rc.Height(), 1))));
    m_pOverlay->show();
    // Keeps the band above the client's other child widgets.
    m_pOverlay->raise();
}

void CQtRubberBandService::EraseBand(CWnd* /*pWnd*/, const CRect& /*rc*/) {
    // Only hidden, so the next DrawBand in the same client can use it again.
    if (m_pOverlay) m_pOverlay->hide();
}
