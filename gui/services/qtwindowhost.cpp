#include "gui/services/qtwindowhost.h"

#include "gui/services/qtconvert.h"

#include <QWidget>

QWidget* ClientWidgetOf(const CWnd* pWnd) {
    for (; pWnd; pWnd = pWnd->GetParent()) {
        if (auto* pHost = dynamic_cast<IQtWindowHost*>(pWnd->GetHost())) return pHost->ClientWidget();
    }
    return nullptr;
}

QPoint ClientPointToWidget(const CWnd* pWnd, POINT ptClient, const QWidget* widget) {
    // Through the screen, so that a window without a host of its own is placed by its parents.
    pWnd->ClientToScreen(&ptClient);
    return widget->mapFromGlobal(ToQPoint(ptClient));
}
