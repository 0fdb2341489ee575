// CQtCursorService: shows the platform's cursor in effect as a real cursor, on the widget of the
// window that holds the mouse capture or else on the widget under the mouse, moves the real
// pointer for SetCursorPos, and keeps GetCursorPos in step with the pointer by noting its
// position at every mouse event of the application.
#pragma once

#include "platform/core/cursors.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class CQtCursorService : public QObject, public ICursorService {
    Q_OBJECT
public:
    CQtCursorService();
    ~CQtCursorService() override;

    void OnCursorChanged(HCURSOR hCursor) override;
    void OnCursorMoved(POINT ptScreen) override;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    QWidget* TargetWidget() const;

    QPointer<QWidget> m_pShownOn;  // the widget whose cursor was set last
};
