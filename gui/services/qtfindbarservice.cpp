/*
 * Passes the find bar calls on to the view widget that shows the owner window. The widget is
 * looked up again at each call and not stored, so nothing here can outlive it. ShowFindBar returns
 * false when there is no such widget; the other calls then do nothing.
 */
#include "gui/services/qtfindbarservice.h"

#include "gui/services/qtwindowhost.h"
#include "gui/widgets/viewwidget.h"

namespace {

// Null both when the window has no client widget and when that widget is of another class, so
// callers need a single test.
CViewWidget* ViewWidgetOf(const CWnd* pOwner) { return dynamic_cast<CViewWidget*>(ClientWidgetOf(pOwner)); }

}  // namespace

bool CQtFindBarService::ShowFindBar(CWnd* pOwner, IFindBarClient& client, const TFindRequest& request, bool bReplace) {
    CViewWidget* pWidget = ViewWidgetOf(pOwner);
    if (!pWidget) return false;
    pWidget->ShowFindBar(client, request, bReplace);
    return true;
}

void CQtFindBarService::CloseFindBar(CWnd* pOwner) {
    if (CViewWidget* pWidget = ViewWidgetOf(pOwner)) pWidget->CloseFindBar();
}

void CQtFindBarService::SetSearchBusy(CWnd* pOwner, bool bBusy) {
    if (CViewWidget* pWidget = ViewWidgetOf(pOwner)) pWidget->SetSearchBusy(bBusy);
}

void CQtFindBarService::ShowResults(CWnd* pOwner, IFindResults* pResults, const std::u16string& summary) {
    if (CViewWidget* pWidget = ViewWidgetOf(pOwner)) pWidget->ShowResults(pResults, QString::fromStdU16String(summary));
}

void CQtFindBarService::RefreshResults(CWnd* pOwner) {
    if (CViewWidget* pWidget = ViewWidgetOf(pOwner)) pWidget->RefreshResults();
}
