#include "gui/widgets/mainwindow.h"

#include "gui/services/idlescheduler.h"
#include "gui/services/keydispatch.h"
#include "gui/services/qtconvert.h"
#include "gui/widgets/appicons.h"
#include "gui/widgets/framemenubar.h"
#include "gui/widgets/mdichildwindow.h"
#include "gui/widgets/menubarkeys.h"
#include "gui/widgets/statusbarbinding.h"
#include "gui/widgets/toolbarbinding.h"
#include "gui/widgets/viewwidget.h"
#include "platform/core/cmdids.h"
#include "platform/docview/mdichild.h"
#include "platform/docview/mdiframe.h"
#include "platform/docview/statusbar.h"
#include "platform/docview/toolbar.h"
#include "platform/docview/winapp.h"
#include "platform/docview/windowplacement.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// A window's rectangle in its parent's client coordinates.
CRect RectInParent(const CWnd& wnd) {
    CRect rc;
    wnd.GetWindowRect(&rc);
    if (const CWnd* pParent = wnd.GetParent()) pParent->ScreenToClient(&rc);
    return rc;
}

// The local files a drop carries, in order; empty unless it carries only local files.
QStringList DroppedFiles(const QMimeData* pData) {
    QStringList files;
    if (!pData || !pData->hasUrls()) return files;
    for (const QUrl& url : pData->urls()) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return {};
        files << url.toLocalFile();
    }
    return files;
}

}  // namespace

CMainWindow::CMainWindow(QWidget* pParent) : QMainWindow(pParent), m_pMdiArea(new QMdiArea(this)) {
    setObjectName(QStringLiteral("mainwindow"));
    m_pMdiArea->setObjectName(QStringLiteral("mdiarea"));
    m_pMdiArea->installEventFilter(this);
    setCentralWidget(m_pMdiArea);
    setAcceptDrops(true);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &CMainWindow::OnSubWindowActivated);
    // Every idle pass, whoever asked for it, brings the bars in step with the command routing.
    connect(&m_idle, &CIdleScheduler::idlePassed, this, &CMainWindow::RefreshCommandState);
}

CMainWindow::~CMainWindow() {
    DetachFrame();
    // The MDI area outlives this part of the object while the base class ends its children.
    m_pMdiArea->removeEventFilter(this);
    disconnect(m_pMdiArea, nullptr, this, nullptr);
}

bool CMainWindow::AttachFrame(CMDIFrameWnd* pFrame, UINT nIconID) {
    if (m_pFrame || !pFrame) return false;
    m_pFrame = pFrame;
    setWindowIcon(ResourceIcon(nIconID));
    m_pMenuBar = new CFrameMenuBar(pFrame, menuBar(), m_idle);
    if (!m_pMenuBarKeys) m_pMenuBarKeys = new CMenuBarKeys(menuBar());
    if (auto* pToolBar = dynamic_cast<CToolBar*>(pFrame->GetControlBar(AFX_IDW_TOOLBAR))) {
        m_pToolBar = new CToolBarBinding(pToolBar, m_idle, this);
        addToolBar(Qt::TopToolBarArea, m_pToolBar);
    }
    if (auto* pStatusBar = dynamic_cast<CStatusBar*>(pFrame->GetControlBar(AFX_IDW_STATUS_BAR))) {
        m_pStatusBar = new CStatusBarBinding(pStatusBar, this);
        setStatusBar(m_pStatusBar);
    }
    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    resize(rcFrame.Width(), rcFrame.Height());
    RestorePlacement();
    pFrame->AttachFrameHost(this);
    SyncTitle();
    {
        // Windows made before the frame had a host (the files of the command line) keep the
        // frame's own choice of the active one, the last opened, whichever Qt adds and shows first.
        QScopedValueRollback<bool> syncing(m_bSyncingActive, true);
        SyncChildren();
        RefreshCommandState();
        setVisible(pFrame->IsWindowVisible());
    }
    SyncActiveChild();
    // Qt gives the focus to the first window in its chain when the main window becomes active,
    // and the window with the focus would then become the active one. A window still busy gets
    // its view focused when its work ends.
    if (CMdiChildWindow* pActive = SubWindowOf(pFrame->MDIGetActive())) {
        QWidget* pView = pActive->GetViewWidget();
        (pView->isEnabled() ? pView : static_cast<QWidget*>(pActive))->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void CMainWindow::DetachFrame() {
    for (auto& [pChild, pSubWindow] : m_mapChildren) {
        pSubWindow->Detach();
        pSubWindow->deleteLater();
    }
    m_mapChildren.clear();
    m_mapAppliedRects.clear();
    if (m_pMenuBar) m_pMenuBar->Detach();
    if (m_pToolBar) m_pToolBar->Detach();
    if (m_pStatusBar) m_pStatusBar->Detach();
    if (m_pFrame) m_pFrame->AttachFrameHost(nullptr);
    m_pFrame = nullptr;
}

CMdiChildWindow* CMainWindow::SubWindowOf(const CMDIChildWnd* pChild) const {
    const auto it = m_mapChildren.find(pChild);
    return it == m_mapChildren.end() ? nullptr : it->second;
}

void CMainWindow::RefreshCommandState() {
    if (!m_pFrame || !m_pFrame->IsWindow()) return;
    m_pFrame->OnIdleUpdateCmdUI();
    SyncBars();
}

void CMainWindow::SyncBars() {
    if (m_pToolBar) m_pToolBar->Refresh();
    if (m_pStatusBar) m_pStatusBar->Refresh();
}

void CMainWindow::FrameChanged(CFrameWnd* pFrame, FrameChange change) {
    if (!m_pFrame) return;
    if (pFrame == m_pFrame) {
        MainFrameChanged(change);
    } else if (auto* pChild = dynamic_cast<CMDIChildWnd*>(pFrame)) {
        ChildFrameChanged(pChild, change);
    }
}

void CMainWindow::MainFrameChanged(FrameChange change) {
    switch (change) {
        case FrameChange::MenuBar:
            m_pMenuBar->ScheduleRebuild();
            break;
        case FrameChange::Title:
            SyncTitle();
            break;
        case FrameChange::ChildFrames:
            SyncChildren();
            break;
        case FrameChange::ActiveChild:
            SyncActiveChild();
            break;
        case FrameChange::Arranged:
            RestoreMaximisedChildren();
            ApplyChildRects();
            break;
        case FrameChange::Layout:
            // A bar shown or hidden, or the frame resized: a maximised child stays maximised.
            ApplyChildRects();
            break;
        case FrameChange::ControlBars:
            SyncBars();
            break;
        case FrameChange::Visibility:
            setVisible(m_pFrame->IsWindowVisible());
            break;
        case FrameChange::Destroyed:
            OnFrameDestroyed();
            break;
    }
}

void CMainWindow::ChildFrameChanged(CMDIChildWnd* pChild, FrameChange change) {
    CMdiChildWindow* pSubWindow = SubWindowOf(pChild);
    if (change == FrameChange::Destroyed) {
        RemoveChild(pChild);
        return;
    }
    if (!pSubWindow) return;
    if (change == FrameChange::Title) pSubWindow->SyncTitle();
    if (change == FrameChange::Visibility) pSubWindow->SyncVisibility();
}

void CMainWindow::SyncChildren() {
    const std::vector<CMDIChildWnd*> vecChildren = m_pFrame->GetMDIChildren();
    std::vector<const CMDIChildWnd*> vecGone;
    for (const auto& [pChild, pSubWindow] : m_mapChildren) {
        if (std::find(vecChildren.begin(), vecChildren.end(), pChild) == vecChildren.end()) vecGone.push_back(pChild);
    }
    for (const CMDIChildWnd* pChild : vecGone) RemoveChild(const_cast<CMDIChildWnd*>(pChild));
    for (CMDIChildWnd* pChild : vecChildren) {
        if (pChild->IsWindow() && !SubWindowOf(pChild)) AddChild(pChild);
    }
}

CMdiChildWindow* CMainWindow::AddChild(CMDIChildWnd* pChild) {
    auto* pSubWindow = new CMdiChildWindow(pChild, m_idle);
    m_mapChildren[pChild] = pSubWindow;
    // Qt changes the main caption as the window is maximised and restored; it is set again after.
    connect(pSubWindow, &QMdiSubWindow::windowStateChanged, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { SyncTitle(); }, Qt::QueuedConnection);
    });
    m_pMdiArea->addSubWindow(pSubWindow);
    ApplyChildRect(pChild, pSubWindow);
    pSubWindow->SyncVisibility();
    return pSubWindow;
}

void CMainWindow::RemoveChild(CMDIChildWnd* pChild) {
    CMdiChildWindow* pSubWindow = SubWindowOf(pChild);
    if (!pSubWindow) return;
    m_mapChildren.erase(pChild);
    m_mapAppliedRects.erase(pChild);
    pSubWindow->Detach();
    m_pMdiArea->removeSubWindow(pSubWindow);
    // It may be in the middle of its own close event.
    pSubWindow->deleteLater();
}

void CMainWindow::SyncActiveChild() {
    CMdiChildWindow* pSubWindow = SubWindowOf(m_pFrame->MDIGetActive());
    if (!pSubWindow || m_pMdiArea->activeSubWindow() == pSubWindow) return;
    QScopedValueRollback<bool> syncing(m_bSyncingActive, true);
    m_pMdiArea->setActiveSubWindow(pSubWindow);
    SyncTitle();
}

void CMainWindow::OnSubWindowActivated(QMdiSubWindow* pSubWindow) {
    // Null means the whole window lost the activation; the frame keeps its active child.
    auto* pChildWindow = qobject_cast<CMdiChildWindow*>(pSubWindow);
    if (m_bSyncingActive || !m_pFrame || !pChildWindow || !pChildWindow->GetChildFrame()) return;
    CMDIChildWnd* pChild = pChildWindow->GetChildFrame();
    if (m_pFrame->MDIGetActive() == pChild) return;
    pChild->MDIActivate();
    m_idle.RunIdleNow();
}

void CMainWindow::RestoreMaximisedChildren() {
    for (const auto& [pChild, pSubWindow] : m_mapChildren) {
        if (!pSubWindow->isMaximized()) continue;
        pSubWindow->showNormal();
        m_mapAppliedRects.erase(pChild);  // its place is applied again, even where it is the same
    }
}

void CMainWindow::SyncTitle() {
    if (!m_pFrame || !m_pFrame->IsWindow()) return;
    const QMdiSubWindow* pActive = m_pMdiArea->activeSubWindow();
    const bool bMaximised = pActive && pActive->isMaximized() && !pActive->windowTitle().isEmpty();
    setWindowTitle(ToQString(bMaximised ? m_pFrame->GetTitle() : m_pFrame->GetWindowText()));
}

void CMainWindow::ApplyChildRects() {
    for (const auto& [pChild, pSubWindow] : m_mapChildren)
        ApplyChildRect(const_cast<CMDIChildWnd*>(pChild), pSubWindow);
}

void CMainWindow::ApplyChildRect(CMDIChildWnd* pChild, CMdiChildWindow* pSubWindow) {
    if (!pChild->IsWindow()) return;
    const CRect rc = RectInParent(*pChild);
    const auto it = m_mapAppliedRects.find(pChild);
    if (it != m_mapAppliedRects.end() && it->second == rc) return;
    m_mapAppliedRects[pChild] = rc;
    const CRect& rcArea = m_pFrame->GetClientArea();
    const QPoint ptTopLeft(rc.left - rcArea.left, rc.top - rcArea.top);
    if (pChild->IsIconic()) {
        // A minimised window keeps the size Qt gives it; Arrange Icons only places it.
        pSubWindow->move(ptTopLeft);
        return;
    }
    pSubWindow->setGeometry(QRect(ptTopLeft, QSize(rc.Width(), rc.Height())));
    if (CViewWidget* pViewWidget = pSubWindow->GetViewWidget()) pViewWidget->SyncSize();
}

void CMainWindow::SyncFrameSize() {
    if (!m_pFrame || !m_pFrame->IsWindow()) return;
    int nBarsHeight = 0;
    for (CWnd* pChild : m_pFrame->GetChildren()) {
        auto* pBar = dynamic_cast<CControlBar*>(pChild);
        if (pBar && pBar->IsWindowVisible()) nBarsHeight += pBar->GetBarHeight();
    }
    const QSize size = m_pMdiArea->size();
    m_pFrame->MoveWindow(0, 0, size.width(), size.height() + nBarsHeight, TRUE);
}

void CMainWindow::RestorePlacement() {
    const std::optional<WindowPlacement> placement = LoadWindowPlacement();
    if (!placement) return;
    const CRect& rc = placement->rcNormal;
    setGeometry(rc.left, rc.top, rc.Width(), rc.Height());
    if (placement->bMaximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void CMainWindow::SavePlacement() const {
    const QRect rc = isMaximized() ? normalGeometry() : geometry();
    if (rc.isValid()) SaveWindowPlacement({CRect(rc.left(), rc.top(), rc.right() + 1, rc.bottom() + 1), isMaximized()});
}

void CMainWindow::OnFrameDestroyed() {
    SavePlacement();
    DetachFrame();
    hide();
    emit frameDestroyed();
}

void CMainWindow::closeEvent(QCloseEvent* pEvent) {
    // The frame decides: it asks about every modified document and, when the program may end,
    // destroys its window, which ends this one.
    if (!m_pFrame) {
        pEvent->accept();
        return;
    }
    pEvent->ignore();
    m_pFrame->SendMessage(WM_CLOSE);
    m_idle.RunIdleNow();
}

void CMainWindow::dragEnterEvent(QDragEnterEvent* pEvent) {
    if (m_pFrame && !DroppedFiles(pEvent->mimeData()).isEmpty()) {
        pEvent->acceptProposedAction();
    } else {
        pEvent->ignore();
    }
}

void CMainWindow::dragMoveEvent(QDragMoveEvent* pEvent) {
    if (m_pFrame && !DroppedFiles(pEvent->mimeData()).isEmpty()) {
        pEvent->acceptProposedAction();
    } else {
        pEvent->ignore();
    }
}

void CMainWindow::dropEvent(QDropEvent* pEvent) {
    const QStringList files = DroppedFiles(pEvent->mimeData());
    if (!m_pFrame || files.isEmpty()) {
        pEvent->ignore();
        return;
    }
    pEvent->acceptProposedAction();
    // The files open once the drop has ended: a message box about one must not run inside the
    // drag-and-drop exchange with the other program.
    QTimer::singleShot(0, this, [this, files] {
        CWinApp* pApp = AfxGetApp();
        for (const QString& file : files) {
            if (m_pFrame && pApp) pApp->OpenDocumentFile(ToU16String(file));
        }
        m_idle.RunIdleNow();
    });
}

void CMainWindow::keyPressEvent(QKeyEvent* pEvent) {
    // A key no widget of the platform took (the focus is on the window itself): the main frame's
    // accelerators still apply.
    if (!m_pFrame) {
        QMainWindow::keyPressEvent(pEvent);
        return;
    }
    DispatchKeyAndRunIdle(m_pFrame, *pEvent, m_idle);
}

bool CMainWindow::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched == m_pMdiArea && pEvent->type() == QEvent::Resize) SyncFrameSize();
    return QMainWindow::eventFilter(pWatched, pEvent);
}
