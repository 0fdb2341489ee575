// CTVelquinView: printing and the web-page command. The view has no printed form of its own:
// print and print preview run the framework's print loop over pages the view leaves empty.
#include "view/velquinview.h"

#include "app/webpage.h"
#include "view/viewcommands.h"

void CTVelquinView::MapPrintAndWebPageCommands() {
    MapStandardPrintCommands();
    m_commandMap.OnCommand(ID_OPEN_WEB_PAGE, [this] { OnOpenWebPage(); });
}

BOOL CTVelquinView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CTVelquinView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CTVelquinView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CTVelquinView::OnOpenWebPage() { OpenProductWebPage(); }
