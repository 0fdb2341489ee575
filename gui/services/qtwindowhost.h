// A window host made of a Qt widget, and the look-up from a platform window to the widget that
// shows its client area, which the services use to place cursors, drag images and rubber bands.
#pragma once

#include "platform/core/wnd.h"

#include <QPoint>

class QWidget;

class IQtWindowHost : public CWndHost {
public:
    // The widget whose (0, 0) is the client origin of the hosted window.
    virtual QWidget* ClientWidget() = 0;
};

// The client widget of the nearest window, from pWnd up through its parents, that a Qt widget
// hosts; null when there is none (or for null).
QWidget* ClientWidgetOf(const CWnd* pWnd);

// Maps a point in pWnd's client coordinates into the coordinates of widget.
QPoint ClientPointToWidget(const CWnd* pWnd, POINT ptClient, const QWidget* widget);
