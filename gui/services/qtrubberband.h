// CQtRubberBandService: the input and the picture of a rubber-band run. NextRubberBandEvent runs a
// nested event loop until the next mouse move, left-button release, right-button press or Escape
// arrives (anything else is dispatched meanwhile; other keyboard and mouse input is held back from
// the windows for the length of the run); a hidden or closing window, or the application losing
// the active window, cancels. The band is a dotted frame over the window's client area.
#pragma once

#include "platform/core/recttracker.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <deque>

#include "gui/widgets/bandoverlay.h"

class QEventLoop;

class CQtRubberBandService : public QObject, public IRubberBandService {
    Q_OBJECT
public:
    CQtRubberBandService() = default;
    ~CQtRubberBandService() override;

    RubberBandEvent NextRubberBandEvent(CWnd* pWnd) override;
    void DrawBand(CWnd* pWnd, const CRect& rc) override;
    void EraseBand(CWnd* pWnd, const CRect& rc) override;

    // The band's overlay while one is shown, else null (for tests).
    CBandOverlay* GetOverlay() const { return m_pOverlay; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    bool TakeInput(QEvent* pEvent);
    void Record(RubberBandEvent::Kind kind, QPoint ptGlobal);
    bool EndsRun(QObject* pWatched, QEvent* pEvent) const;

    CWnd* m_pWnd = nullptr;               // the window of the run being waited for
    QPointer<QWidget> m_pClient;          // its client widget
    QEventLoop* m_pLoop = nullptr;        // the nested loop while it runs
    std::deque<RubberBandEvent> m_queue;  // inputs that arrived before they were asked for
    QPointer<CBandOverlay> m_pOverlay;
};
