/*
 * Shares one docked pane among the windows that report problems. ShowProblems makes its caller the
 * owner and its client the receiver of chosen rows; later calls from other windows are ignored
 * until they show rows themselves. The client is kept as a bare pointer, so it must live until
 * ClearProblems or another ShowProblems replaces it.
 */
#include "gui/services/qtproblemspaneservice.h"

#include "gui/services/idlescheduler.h"
#include "gui/widgets/problemspanewidget.h"

#include <QMainWindow>

namespace {

// The pane's height when first shown, in pixels.
constexpr int kFirstHeight = 110;

}  // namespace

CProblemsPaneWidget* CQtProblemsPaneService::Pane() {
    if (m_pPane) return m_pPane;
    auto* pMainWindow = qobject_cast<QMainWindow*>(m_pMainWindow);
    if (!pMainWindow) return nullptr;
    m_pPane = new CProblemsPaneWidget(pMainWindow);
    pMainWindow->addDockWidget(Qt::BottomDockWidgetArea, m_pPane);
    // A strip of a few rows, so that the documents keep most of the window.
    pMainWindow->resizeDocks({m_pPane}, {kFirstHeight}, Qt::Vertical);
    // Starts hidden; ShowProblems shows it only when there are rows.
    m_pPane->hide();
    QObject::connect(m_pPane, &CProblemsPaneWidget::rowChosen, m_pPane, [this](int nRow) {
        // After ClearProblems there is no client to tell.
        if (!m_pClient || nRow < 0) return;
        m_pClient->OnProblemChosen(nRow);
        m_idle.RunIdleNow();
    });
    return m_pPane;
}

void CQtProblemsPaneService::ShowProblems(CWnd* pOwner, IProblemsPaneClient& client,
                                          const std::vector<TProblemRow>& rows, int nCurrent) {
    CProblemsPaneWidget* pPane = Pane();
    if (!pPane) return;
    m_pOwner = pOwner;
    m_pClient = &client;
    pPane->SetRows(rows, nCurrent);
    pPane->setVisible(!rows.empty());
}

void CQtProblemsPaneService::SetCurrentProblem(CWnd* pOwner, int nCurrent) {
    // Before the first ShowProblems there is no pane, and none is made for this.
    if (m_pPane && pOwner == m_pOwner) m_pPane->SetCurrentRow(nCurrent);
}

void CQtProblemsPaneService::ClearProblems(CWnd* pOwner) {
    if (!m_pPane || pOwner != m_pOwner) return;
    m_pOwner = nullptr;
    m_pClient = nullptr;
    m_pPane->SetRows({}, -1);
    m_pPane->hide();
}
