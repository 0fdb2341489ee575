// The platform's problems pane on Qt: one CProblemsPaneWidget docked at the bottom of the main
// window, made when first shown, showing the rows of the window that showed its problems last.
#pragma once

#include "platform/core/problemspane.h"

class CIdleScheduler;
class CProblemsPaneWidget;
class QWidget;

class CQtProblemsPaneService : public IProblemsPaneService {
public:
    // pMainWindow (a QMainWindow) holds the pane; without one there is no pane.
    // A row chosen runs an idle pass of idle.
    CQtProblemsPaneService(QWidget* pMainWindow, CIdleScheduler& idle) : m_pMainWindow(pMainWindow), m_idle(idle) {}

    void ShowProblems(CWnd* pOwner, IProblemsPaneClient& client, const std::vector<TProblemRow>& rows,
                      int nCurrent) override;
    void SetCurrentProblem(CWnd* pOwner, int nCurrent) override;
    void ClearProblems(CWnd* pOwner) override;
    // The pane, or null before it was first shown.
    CProblemsPaneWidget* GetPane() const { return m_pPane; }

private:
    CProblemsPaneWidget* Pane();

    QWidget* m_pMainWindow;
    CIdleScheduler& m_idle;
    CProblemsPaneWidget* m_pPane = nullptr;  // owned by the main window
    CWnd* m_pOwner = nullptr;
    IProblemsPaneClient* m_pClient = nullptr;
};
