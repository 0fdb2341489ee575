/*
 * Joins a platform view to Qt: the constructor makes this widget the view's host and gives a tree
 * child a widget of its own, and Detach undoes both. Layout has one place, SyncSize, which the
 * resize event, the find bar's Closed signal and the results list all reach; it takes their strips
 * off the bottom and leaves the rest to the view and its tree. Focus travels both ways, and each
 * direction first checks whether the other side has it already, so the two do not call each other
 * without end.
 */
#include "gui/widgets/viewwidget.h"

#include "gui/services/idlescheduler.h"
#include "gui/services/keydispatch.h"
#include "gui/services/qtconvert.h"
#include "gui/widgets/findbarwidget.h"
#include "gui/widgets/findresultswidget.h"
#include "gui/widgets/textdropfilter.h"
#include "gui/widgets/treewidget.h"
#include "platform/docview/view.h"
#include "platform/treeview/treectrl.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

CViewWidget::CViewWidget(CView* pView, CIdleScheduler& idle, QWidget* pParent)
    : QWidget(pParent), m_pView(pView), m_idle(idle) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Without a view the widget stays empty; the later methods test m_pView before they use it.
    if (!m_pView) return;
    m_pView->AttachHost(this);
    if (CTreeCtrl* pTree = FindTree(m_pView)) {
        m_pTreeWidget = new CTreeWidget(idle, this);
        m_pTreeWidget->SetTree(pTree);
        new CTextDropFilter(m_pTreeWidget);
        // The focus given to the view's widget (when its window comes to the front, after a box)
        // is the tree's.
        setFocusProxy(m_pTreeWidget);
    }
}

// The child widgets still exist here, since QWidget deletes them only after this body has run, so
// Detach can use them.
CViewWidget::~CViewWidget() { Detach(); }

// Looks at the view's direct children and takes the first tree; one nested deeper is not found.
CTreeCtrl* CViewWidget::FindTree(CView* pView) {
    for (CWnd* pChild : pView->GetChildren()) {
        if (auto* pTree = dynamic_cast<CTreeCtrl*>(pChild)) return pTree;
    }
    return nullptr;
}

void CViewWidget::Detach() {
    // The bar's client is the view that is going.
    if (m_pFindBar) m_pFindBar->Close(false);
    if (m_pResults) ShowResults(nullptr, {});
    if (m_pTreeWidget) m_pTreeWidget->SetTree(nullptr);
    // Another host may have taken the view over meanwhile, so the link is cut only while it still
    // points here.
    if (m_pView && m_pView->GetHost() == this) m_pView->AttachHost(nullptr);
    m_pView = nullptr;
}

void CViewWidget::SyncSize() {
    QRect rcView = rect();
    if (m_pFindBar && m_pFindBar->isVisible()) {
        const int nBarHeight = m_pFindBar->sizeHint().height();
        rcView.setHeight(std::max(0, height() - nBarHeight));
        m_pFindBar->setGeometry(0, rcView.height(), width(), nBarHeight);
    }
    // At a height of 600 with a bar of 40, 560 remain: the list gets min(280, max(120, 200)) = 200
    // and the view 360. At 200 without a bar it gets min(100, 120) = 100, so it never takes more
    // than half of what is left.
    if (m_pResults && m_pResults->isVisible()) {
        // A third of the height, less what the bar takes.
        const int nListHeight = std::min(rcView.height() / 2, std::max(120, height() / 3));
        rcView.setHeight(std::max(0, rcView.height() - nListHeight));
        m_pResults->setGeometry(0, rcView.height(), width(), nListHeight);
    }
    if (m_pView && m_pView->IsWindow()) m_pView->MoveWindow(0, 0, rcView.width(), rcView.height(), TRUE);
    if (!m_pTreeWidget) return;
    // The view sizes its tree to itself; the tree widget then gives the tree the size of its
    // viewport (the view's area less the scroll bars), so it comes last.
    m_pTreeWidget->setGeometry(rcView);
    CTreeCtrl* pTree = m_pTreeWidget->GetTree();
    if (!pTree || !pTree->IsWindow()) return;
    CRect rcTree;
    pTree->GetClientRect(&rcTree);
    // An unchanged geometry brings no resize event, so the tree widget may not notice that the
    // view has just resized the tree. Attaching the tree again sizes it to the viewport.
    if (QSize(rcTree.Width(), rcTree.Height()) != m_pTreeWidget->viewport()->size()) m_pTreeWidget->SetTree(pTree);
}

void CViewWidget::ShowFindBar(IFindBarClient& client, const TFindRequest& request, bool bReplace) {
    // The bar is made and connected once and then reused, so reopening it does not add a second
    // connection.
    if (!m_pFindBar) {
        m_pFindBar = new CFindBarWidget(this);
        connect(m_pFindBar, &CFindBarWidget::Closed, this, [this] { SyncSize(); });
    }
    m_pFindBar->Open(&client, request, bReplace);
    SyncSize();
}

void CViewWidget::SetSearchBusy(bool bBusy) {
    if (m_pFindBar) m_pFindBar->SetBusy(bBusy);
}

void CViewWidget::ShowResults(IFindResults* pResults, const QString& summary) {
    if (!pResults && !m_pResults) return;
    if (!m_pResults) m_pResults = new CFindResultsWidget(this);
    m_pResults->SetResults(pResults, summary);
    // The visibility is set before SyncSize, which gives room only to a visible list.
    m_pResults->setVisible(pResults != nullptr);
    SyncSize();
}

void CViewWidget::RefreshResults() {
    if (m_pResults) m_pResults->Refresh();
}

void CViewWidget::CloseFindBar() {
    if (!m_pFindBar) return;
    m_pFindBar->Close(false);
}

void CViewWidget::InvalidateRect(const RECT& /*rcClient*/, bool /*bErase*/) { update(); }

POINT CViewWidget::ClientOriginOnScreen() { return ToPoint(mapToGlobal(QPoint(0, 0))); }

void CViewWidget::FocusChanged(bool bHasFocus) {
    // With a tree shown, the focus proxy makes both hasFocus and setFocus act on the tree widget.
    if (bHasFocus && !hasFocus()) setFocus(Qt::OtherFocusReason);
}

bool CViewWidget::event(QEvent* pEvent) {
    // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
    // triggering a shortcut, so it reaches the platform's key handling.
    if (m_pView && AcceptShortcutOverride(*pEvent)) return true;
    return QWidget::event(pEvent);
}

std::vector<QWidget*> CViewWidget::TabChain() const {
    std::vector<QWidget*> vecChain;
    if (m_pTreeWidget && m_pTreeWidget->isVisible() && m_pTreeWidget->isEnabled()) vecChain.push_back(m_pTreeWidget);
    if (!m_pFindBar || !m_pFindBar->isVisible()) return vecChain;
    // The bar's fields in the order Qt's focus chain gives them.
    for (QWidget* pWidget = m_pFindBar->nextInFocusChain(); pWidget && pWidget != m_pFindBar;
         pWidget = pWidget->nextInFocusChain()) {
        if (m_pFindBar->isAncestorOf(pWidget) && pWidget->isVisibleTo(m_pFindBar) && pWidget->isEnabled() &&
            (pWidget->focusPolicy() & Qt::TabFocus) &&
            std::find(vecChain.begin(), vecChain.end(), pWidget) == vecChain.end())
            vecChain.push_back(pWidget);
    }
    return vecChain;
}

bool CViewWidget::focusNextPrevChild(bool bNext) {
    const std::vector<QWidget*> vecChain = TabChain();
    if (vecChain.empty()) return QWidget::focusNextPrevChild(bNext);
    QWidget* pFocus = QApplication::focusWidget();
    // The focus is on a child inside the tree widget, such as the label editor: the key counts as
    // handled and the focus stays.
    if (pFocus && m_pTreeWidget && pFocus != m_pTreeWidget && m_pTreeWidget->isAncestorOf(pFocus)) return true;
    const auto it = std::find(vecChain.begin(), vecChain.end(), pFocus);
    const auto nCount = static_cast<std::ptrdiff_t>(vecChain.size());
    std::ptrdiff_t nNext = 0;
    if (it != vecChain.end()) {
        const std::ptrdiff_t nHere = it - vecChain.begin();
        // Adding nCount - 1 steps back without a negative remainder: of 3 widgets, going back from
        // 0 gives (0 + 2) % 3 = 2. A focus outside the chain starts at entry 0 in either
        // direction.
        nNext = (nHere + (bNext ? 1 : nCount - 1)) % nCount;
    }
    vecChain[static_cast<std::size_t>(nNext)]->setFocus(bNext ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void CViewWidget::keyPressEvent(QKeyEvent* pEvent) {
    if (!m_pView) {
        QWidget::keyPressEvent(pEvent);
        return;
    }
    DispatchKeyAndRunIdle(m_pView, *pEvent, m_idle);
}

void CViewWidget::focusInEvent(QFocusEvent* pEvent) {
    QWidget::focusInEvent(pEvent);
    if (m_pView && m_pView->IsWindow() && CWnd::GetFocus() != m_pView) m_pView->SetFocus();
}

void CViewWidget::resizeEvent(QResizeEvent* pEvent) {
    QWidget::resizeEvent(pEvent);
    SyncSize();
}
