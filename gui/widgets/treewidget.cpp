/*
 * Hosts a platform tree control in a Qt scroll area. Qt mouse, wheel and key events are turned
 * into messages for the control, after which FollowEngine brings the scroll bars and the label
 * editor in line with it. In the other direction the control calls host methods such as
 * InvalidateRect and FocusChanged, which ask Qt for repaints and queue a FollowEngine. The flags
 * for painting, syncing and a queued follow-up keep the two directions from triggering each other
 * endlessly. The control may lose its window at any time, so entry points test HasWindow first.
 */
#include "gui/widgets/treewidget.h"

#include "gui/services/idlescheduler.h"
#include "gui/services/keydispatch.h"
#include "gui/services/keytranslation.h"
#include "gui/services/qtconvert.h"
#include "gui/services/qtkeystate.h"
#include "gui/widgets/labeleditor.h"
#include "gui/widgets/treepainter.h"
#include "platform/core/cursors.h"
#include "platform/treeview/treectrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kScrollBarPasses = 3;  // showing or hiding a bar resizes the view; this often at most
constexpr int kHorizontalLineStep = 16;

void ApplyScrollInfo(QScrollBar* pBar, const TreeScrollInfo& info, int nLineStep) {
    // The platform's maximum counts the page, Qt's is the highest position: 0 to 99 with a page of
    // 20 gives 99 - 20 + 1 = 80. When the page covers everything the result falls back to nMin, an
    // empty range that has nothing to scroll.
    const int nMax = std::max(info.nMin, info.nMax - std::max(info.nPage, 0) + 1);
    pBar->setRange(info.nMin, nMax);
    pBar->setPageStep(std::max(info.nPage, 1));
    pBar->setSingleStep(nLineStep);
    // Set after the range, because Qt clamps the value to the range in force.
    pBar->setValue(info.nPos);
}

// WM_MOUSEWHEEL carries the key flags in the low word and the signed distance in the high word.
WPARAM WheelParam(UINT nKeyFlags, int nDelta) {
    // Clamped first, so a huge delta saturates instead of changing sign. A delta of -120 becomes
    // 0xFF88, and 0xFF880000 once shifted into the high word.
    const auto nDistance = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(nDelta, -32768, 32767)));
    return static_cast<WPARAM>((nKeyFlags & 0xFFFFu) | (static_cast<std::uint32_t>(nDistance) << 16));
}

// Full-row selection counts only without connecting lines; when both styles are set, the lines
// win.
bool IsFullRowSelect(DWORD dwStyle) { return (dwStyle & TVS_FULLROWSELECT) && !(dwStyle & TVS_HASLINES); }

}  // namespace

CTreeWidget::CTreeWidget(CIdleScheduler& idle, QWidget* pParent)
    : QAbstractScrollArea(pParent), m_idle(idle), m_pEditor(new CLabelEditor(this)) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Every paint covers the whole viewport from m_frame.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // Messages delivered after a hold (or for another window) may have changed the control.
    connect(&m_idle, &CIdleScheduler::postedMessagesDelivered, this, [this] { FollowEngine(); });
}

// Detaches the control, which would otherwise keep calling a destroyed host.
CTreeWidget::~CTreeWidget() { SetTree(nullptr); }

void CTreeWidget::SetTree(CTreeCtrl* pTree) {
    m_pEditor->Release();
    // Another widget may have become the tree's host meanwhile; its attachment is left alone.
    if (m_pTree && m_pTree->GetHost() == this) {
        // Gives back Qt's mouse grab while this widget is still the host.
        if (CWnd::GetCapture() == m_pTree) CaptureChanged(false);
        m_pTree->AttachHost(nullptr);
    }
    m_pTree = pTree;
    // A fresh frame keeps the previous tree's picture from showing where the new one does not
    // erase.
    m_frame = QImage();
    if (m_pTree) {
        m_pTree->AttachHost(this);
        SizeEngineToViewport();
        FollowEngine();
    }
    viewport()->update();
}

bool CTreeWidget::HasWindow() const { return m_pTree && m_pTree->IsWindow(); }

void CTreeWidget::FollowEngine() {
    // Cleared before the work, so that a change reported while the editor follows can queue
    // another round.
    m_bFollowUpQueued = false;
    if (!HasWindow()) {
        m_pEditor->Release();
        return;
    }
    SyncScrollBars();
    m_pEditor->Follow(m_pTree->GetEditControl());
}

void CTreeWidget::AfterEngineInput() {
    // Posted messages go first, as they may change or even destroy the control; FollowEngine then
    // sees the result.
    m_idle.DeliverPostedMessages();
    FollowEngine();
    m_idle.RequestIdle();
}

void CTreeWidget::ScheduleFollowUp() {
    // Many notifications within one event collapse into a single queued call. Those caused by the
    // scroll bar sync itself are dropped, since its loop already handles them.
    if (m_bFollowUpQueued || m_bSyncingScrollBars) return;
    m_bFollowUpQueued = true;
    // Queued, because the control may still be in the middle of handling a message when it
    // notifies its host.
    QMetaObject::invokeMethod(
        this, [this] { FollowEngine(); }, Qt::QueuedConnection);
}

void CTreeWidget::SyncScrollBars() {
    // While this is set, scrollContentsBy does not send the bars' new values back to the control.
    QScopedValueRollback<bool> syncing(m_bSyncingScrollBars, true);
    for (int nPass = 0; nPass < kScrollBarPasses && HasWindow(); ++nPass) {
        const QSize sizeBefore = viewport()->size();
        ApplyScrollInfo(verticalScrollBar(), m_pTree->GetScrollInfo(SB_VERT), 1);
        ApplyScrollInfo(horizontalScrollBar(), m_pTree->GetScrollInfo(SB_HORZ), kHorizontalLineStep);
        // A bar that appears narrows the viewport, which can make the other bar necessary. The
        // pass is repeated with the control resized until the viewport keeps its size or the
        // passes run out.
        if (viewport()->size() == sizeBefore) break;
        SizeEngineToViewport();
    }
}

void CTreeWidget::SizeEngineToViewport() {
    if (!HasWindow()) return;
    CRect rcClient;
    m_pTree->GetClientRect(&rcClient);
    const QSize size = viewport()->size();
    // An unchanged size is passed over, so repeated syncs do not keep moving the control.
    if (rcClient.Width() != size.width() || rcClient.Height() != size.height())
        m_pTree->MoveWindow(0, 0, size.width(), size.height(), TRUE);
}

void CTreeWidget::InvalidateRect(const RECT& rcClient, bool /*bErase*/) {
    // The erase flag can be ignored, as the paint data carries its own.
    viewport()->update(ToQRect(rcClient));
    ScheduleFollowUp();
}

void CTreeWidget::UpdateWindow() {
    // repaint paints at once, so a request made during paintEvent would recurse into it.
    if (m_bPainting || !viewport()->isVisible()) return;
    viewport()->repaint();
}

POINT CTreeWidget::ClientOriginOnScreen() { return ToPoint(viewport()->mapToGlobal(QPoint(0, 0))); }

void CTreeWidget::FocusChanged(bool bHasFocus) {
    // The hasFocus test, with the matching one in focusInEvent, stops the two focus systems from
    // setting each other in a circle.
    if (bHasFocus && !hasFocus()) setFocus(Qt::OtherFocusReason);
    ScheduleFollowUp();  // the focus may have gone to a new label edit
}

void CTreeWidget::CaptureChanged(bool bHasCapture) {
    // Qt grabs the mouse on a press anyway; this keeps a capture taken without a button down (a
    // drag going on after its drop menu was closed) receiving moves and releases outside.
    if (bHasCapture) {
        if (viewport()->isVisible()) viewport()->grabMouse();
    } else if (QWidget::mouseGrabber() == viewport()) {
        // Releases only a grab held by this viewport, not one that another widget has taken.
        viewport()->releaseMouse();
    }
}

void CTreeWidget::WindowMoved() { ScheduleFollowUp(); }

bool CTreeWidget::event(QEvent* pEvent) {
    // Accepting a shortcut override makes Qt deliver the key as an ordinary key press instead of
    // triggering the shortcut.
    if (HasWindow() && AcceptShortcutOverride(*pEvent)) return true;
    return QAbstractScrollArea::event(pEvent);
}

void CTreeWidget::PrepareFrame(COLORREF clrBk) {
    const qreal ratio = viewport()->devicePixelRatioF();
    // The frame is kept in device pixels: a 400 by 300 viewport at ratio 1.5 needs 600 by 450.
    const QSize size = viewport()->size() * ratio;
    // An unchanged frame is reused with its contents, which matters when the paint data asks for
    // no erasing.
    if (m_frame.size() == size && m_frame.devicePixelRatio() == ratio) return;
    m_frame = QImage(size, QImage::Format_RGB32);
    m_frame.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels.
    m_frame.fill(ToQColor(clrBk));
}

void CTreeWidget::paintEvent(QPaintEvent* /*pEvent*/) {
    QPainter painter(viewport());
    if (!HasWindow()) {
        painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
        return;
    }
    QScopedValueRollback<bool> painting(m_bPainting, true);
    const TreePaintData data = m_pTree->BuildPaintData();
    PrepareFrame(data.clrBk);
    {
        // The block ends this painter before the finished frame is copied to the viewport.
        QPainter framePainter(&m_frame);
        CTreePainter(framePainter, font(), IsFullRowSelect(m_pTree->GetStyle())).Paint(data);
    }
    painter.drawImage(QPoint(0, 0), m_frame);
}

void CTreeWidget::resizeEvent(QResizeEvent* pEvent) {
    QAbstractScrollArea::resizeEvent(pEvent);
    SizeEngineToViewport();
}

void CTreeWidget::scrollContentsBy(int /*dx*/, int /*dy*/) {
    // The control scrolls itself and repaints; nothing is moved here.
    if (m_bSyncingScrollBars || !HasWindow()) return;
    // Both positions are sent whichever bar moved, so the deltas are not needed; FollowEngine then
    // reads back where the control settled.
    m_pTree->SetScrollPos(SB_HORZ, horizontalScrollBar()->value());
    m_pTree->SetScrollPos(SB_VERT, verticalScrollBar()->value());
    FollowEngine();
}

void CTreeWidget::ForwardMouse(UINT message, QMouseEvent* pEvent) {
    if (!HasWindow()) {
        pEvent->ignore();
        return;
    }
    const QPoint ptGlobal = pEvent->globalPosition().toPoint();
    // Recorded before the dispatch, so a handler that asks for the cursor position gets that of
    // this event.
    NoteCursorPos(ToPoint(ptGlobal));
    const UINT nKeyFlags = MouseKeyFlags(pEvent->buttons(), pEvent->modifiers());
    MSG msg = MouseMessage(m_pTree, message, nKeyFlags, ToPoint(pEvent->position().toPoint()), ToPoint(ptGlobal));
    {
        // Lives for the dispatch only: the block ends before AfterMouseInput delivers posted
        // messages.
        const CInputEventKeys keys(pEvent->modifiers(), pEvent->buttons());
        DispatchInputMessage(msg);
    }
    pEvent->accept();
    AfterMouseInput(message);
}

void CTreeWidget::AfterMouseInput(UINT message) {
    CIdleScheduler& scheduler = m_idle;
    // After a left-button release, posted messages wait for the double-click time, so that a double
    // click can still cancel what the first click posted (the label edit of a second click).
    if (message == WM_LBUTTONUP) {
        // The release itself is already handled; only messages it posted are held back. A move
        // during the hold delivers nothing either, or a slight jitter would end the wait. Other
        // mouse messages deliver at once.
        scheduler.HoldPostedMessages(QApplication::doubleClickInterval());
    } else if (message != WM_MOUSEMOVE || !scheduler.IsHoldingPostedMessages()) {
        AfterEngineInput();
        return;
    }
    FollowEngine();
    scheduler.RequestIdle();
}

void CTreeWidget::mousePressEvent(QMouseEvent* pEvent) {
    const Qt::MouseButton button = pEvent->button();
    if (button == Qt::LeftButton)
        ForwardMouse(WM_LBUTTONDOWN, pEvent);
    else if (button == Qt::RightButton)
        ForwardMouse(WM_RBUTTONDOWN, pEvent);
    else
        pEvent->ignore();
}

void CTreeWidget::mouseReleaseEvent(QMouseEvent* pEvent) {
    const Qt::MouseButton button = pEvent->button();
    if (button == Qt::LeftButton)
        ForwardMouse(WM_LBUTTONUP, pEvent);
    else if (button == Qt::RightButton)
        ForwardMouse(WM_RBUTTONUP, pEvent);
    else
        pEvent->ignore();
}

// Qt sends this in place of the second press. It is dispatched before the held messages are
// delivered, which leaves the control the chance to cancel them.
void CTreeWidget::mouseDoubleClickEvent(QMouseEvent* pEvent) {
    const Qt::MouseButton button = pEvent->button();
    if (button == Qt::LeftButton)
        ForwardMouse(WM_LBUTTONDBLCLK, pEvent);
    else if (button == Qt::RightButton)
        ForwardMouse(WM_RBUTTONDBLCLK, pEvent);
    else
        pEvent->ignore();
}

void CTreeWidget::mouseMoveEvent(QMouseEvent* pEvent) { ForwardMouse(WM_MOUSEMOVE, pEvent); }

void CTreeWidget::wheelEvent(QWheelEvent* pEvent) {
    const int nDelta = pEvent->angleDelta().y();
    // A purely horizontal turn has a vertical delta of 0 and is left to the parent.
    if (!HasWindow() || nDelta == 0) {
        pEvent->ignore();
        return;
    }
    const QPoint ptGlobal = pEvent->globalPosition().toPoint();
    NoteCursorPos(ToPoint(ptGlobal));
    // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages, so the global
    // point is passed for both.
    MSG msg = MouseMessage(m_pTree, WM_MOUSEWHEEL, 0, ToPoint(ptGlobal), ToPoint(ptGlobal));
    msg.wParam = WheelParam(MouseKeyFlags(pEvent->buttons(), pEvent->modifiers()), nDelta);
    {
        const CInputEventKeys keys(pEvent->modifiers(), pEvent->buttons());
        DispatchInputMessage(msg);
    }
    pEvent->accept();
    AfterEngineInput();
}

void CTreeWidget::keyPressEvent(QKeyEvent* pEvent) {
    if (!HasWindow()) {
        pEvent->ignore();
        return;
    }
    DispatchKey(pEvent);
    pEvent->accept();
    AfterEngineInput();
}

void CTreeWidget::DispatchKey(QKeyEvent* pEvent) { DispatchKeyPress(m_pTree, *pEvent, m_idle); }

void CTreeWidget::focusInEvent(QFocusEvent* pEvent) {
    QAbstractScrollArea::focusInEvent(pEvent);
    // When the control already has the platform focus, the change came from there and needs no
    // answer.
    if (!HasWindow() || CWnd::GetFocus() == m_pTree) return;
    m_pTree->SetFocus();
    AfterEngineInput();
}

void CTreeWidget::focusOutEvent(QFocusEvent* pEvent) {
    QAbstractScrollArea::focusOutEvent(pEvent);
    // A popup menu leaves the platform focus where it is.
    if (!HasWindow() || pEvent->reason() == Qt::PopupFocusReason || CWnd::GetFocus() != m_pTree) return;
    // Reached only while the control still holds the platform focus, so a focus already moved to
    // another platform window is not disturbed.
    TakeForeignFocus();
    ScheduleFollowUp();
}
