/*
 * Hands find bar requests to the CViewWidget that shows the owner window. When the owner's client
 * widget is missing or of another type, showing answers false and closing does nothing.
 */
#include "gui/qtfindbarservice.h"

#include "gui/qtwindowhost.h"
#include "gui/viewwidget.h"

namespace {

CViewWidget* ViewWidgetOf(const CWnd* pOwner) { return dynamic_cast<CViewWidget*>(ClientWidgetOf(pOwner)); }

}  // namespace

bool CQtFindBarService::ShowFindBar(CWnd* pOwner, IFindBarClient& client, const TFindRequest& request) {
    CViewWidget* pWidget = ViewWidgetOf(pOwner);
    if (!pWidget) return false;
    pWidget->ShowFindBar(client, request);
    return true;
}

void CQtFindBarService::CloseFindBar(CWnd* pOwner) {
    if (CViewWidget* pWidget = ViewWidgetOf(pOwner)) pWidget->CloseFindBar();
}
