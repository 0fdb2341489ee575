#include "gui/widgets/labeleditor.h"
#include "gui/services/keydispatch.h"

#include "gui/services/idlescheduler.h"
#include "gui/services/keytranslation.h"
#include "gui/services/qtconvert.h"
#include "gui/widgets/treewidget.h"
#include "platform/treeview/edit.h"
#include "platform/treeview/treectrl.h"

#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>

CLabelEditor::CLabelEditor(CTreeWidget* pOwner) : QLineEdit(pOwner->viewport()), m_pOwner(pOwner) {
    // A thin frame and no padding, so that the text sits where the label's text was.
    setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid black; padding: 0px; margin: 0px; }"));
    hide();
    connect(this, &QLineEdit::textEdited, this, [this] { WriteToEngine(); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { WriteToEngine(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { WriteToEngine(); });
}

CLabelEditor::~CLabelEditor() = default;

bool CLabelEditor::IsFollowing(const CEdit* pEdit) const {
    // A new edit window may have been made where the previous one was: only one this editor hosts
    // is the same.
    return pEdit == m_pEdit && (!pEdit || pEdit->GetHost() == this);
}

void CLabelEditor::Follow(CEdit* pEdit) {
    if (IsFollowing(pEdit)) return;
    Release();
    // Releasing may have moved the focus and so run the engine: take the edit window current now.
    CTreeCtrl* pTree = m_pOwner->GetTree();
    CEdit* pCurrent = pTree ? pTree->GetEditControl() : nullptr;
    if (pCurrent && !m_pEdit) Attach(pCurrent);
}

void CLabelEditor::Release() {
    CTreeCtrl* pTree = m_pOwner->GetTree();
    // The edit window is touched only while it is still the tree's, which proves it exists.
    if (m_pEdit && pTree && pTree->GetEditControl() == m_pEdit && m_pEdit->GetHost() == this)
        m_pEdit->AttachHost(nullptr);
    m_pEdit = nullptr;
    if (hasFocus()) m_pOwner->setFocus(Qt::OtherFocusReason);
    hide();
}

void CLabelEditor::Attach(CEdit* pEdit) {
    m_pEdit = pEdit;
    setFont(m_pOwner->font());
    PlaceOverEdit();
    ShowEngineState();
    pEdit->AttachHost(this);
    show();
    raise();
    if (CWnd::GetFocus() == pEdit) setFocus(Qt::OtherFocusReason);
}

void CLabelEditor::PlaceOverEdit() {
    CTreeCtrl* pTree = m_pOwner->GetTree();
    if (!m_pEdit || !pTree) return;
    // Measured through the parent chain: with this widget attached, the edit window's screen
    // position would be read back from where this widget already is.
    CWndHost* pHost = m_pEdit->GetHost();
    m_pEdit->AttachHost(nullptr);
    CRect rc;
    m_pEdit->GetWindowRect(&rc);
    m_pEdit->AttachHost(pHost);
    pTree->ScreenToClient(&rc);
    setGeometry(ToQRect(rc));
}

void CLabelEditor::ShowEngineState() {
    if (!m_pEdit) return;
    QScopedValueRollback<bool> showing(m_bShowingEngine, true);
    const QString text = ToQString(m_pEdit->GetWindowText());
    if (this->text() != text) setText(text);
    int nStart = 0;
    int nEnd = 0;
    m_pEdit->GetSel(nStart, nEnd);
    const int nCaret = m_pEdit->GetCaretIndex();
    if (nStart == nEnd) {
        setCursorPosition(nCaret);
    } else {
        const int nAnchor = nCaret == nEnd ? nStart : nEnd;
        setSelection(nAnchor, nCaret - nAnchor);  // leaves the cursor at the caret
    }
}

void CLabelEditor::WriteToEngine() {
    if (!m_pEdit || m_bShowingEngine) return;
    QScopedValueRollback<bool> writing(m_bWritingEngine, true);
    const std::u16string text = ToU16String(this->text());
    if (m_pEdit->GetWindowText() != text) m_pEdit->SetWindowText(text);
    const int nCaret = cursorPosition();
    int nAnchor = nCaret;
    if (hasSelectedText()) {
        const int nStart = selectionStart();
        const int nEnd = nStart + static_cast<int>(selectedText().size());
        nAnchor = nCaret == nStart ? nEnd : nStart;
    }
    m_pEdit->SetSel(nAnchor, nCaret);
    // What can be cut or copied may have changed.
    m_pOwner->GetIdleScheduler().RequestIdle();
}

void CLabelEditor::InvalidateRect(const RECT& /*rcClient*/, bool /*bErase*/) {
    if (!m_bWritingEngine) ShowEngineState();
}

void CLabelEditor::UpdateWindow() { repaint(); }

POINT CLabelEditor::ClientOriginOnScreen() { return ToPoint(mapToGlobal(QPoint(0, 0))); }

void CLabelEditor::FocusChanged(bool bHasFocus) {
    if (bHasFocus && !hasFocus()) setFocus(Qt::OtherFocusReason);
}

void CLabelEditor::CaptureChanged(bool /*bHasCapture*/) {}

void CLabelEditor::WindowMoved() { PlaceOverEdit(); }

bool CLabelEditor::event(QEvent* pEvent) {
    if (m_pEdit && AcceptShortcutOverride(*pEvent)) return true;
    // Tab would move the focus before any key handling sees it: the tree may take it first (to
    // take a completion), else it moves the focus as ever.
    if (pEvent->type() == QEvent::KeyPress && m_pEdit) {
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() == Qt::Key_Tab && pKey->modifiers() == Qt::NoModifier) {
            MSG msg = KeyDownMessage(m_pEdit, VK_TAB, *pKey, ToPoint(QCursor::pos()));
            if (PreTranslateInChain(msg)) {
                pEvent->accept();
                m_pOwner->AfterEngineInput();
                return true;
            }
        }
    }
    return QLineEdit::event(pEvent);
}

void CLabelEditor::keyPressEvent(QKeyEvent* pEvent) {
    const UINT nVirtKey = VirtualKeyOf(*pEvent);
    if (!m_pEdit || nVirtKey == 0) {
        QLineEdit::keyPressEvent(pEvent);
        return;
    }
    MSG msg = KeyDownMessage(m_pEdit, nVirtKey, *pEvent, ToPoint(QCursor::pos()));
    if (nVirtKey == VK_RETURN || nVirtKey == VK_ESCAPE) {
        // The tree's PreTranslateMessage first; otherwise the edit window's own handling, which ends
        // the edit too. The edit window may be gone afterwards.
        DispatchInputMessage(msg);
    } else if (!PreTranslateInChain(msg)) {
        QLineEdit::keyPressEvent(pEvent);
        return;
    }
    pEvent->accept();
    m_pOwner->AfterEngineInput();
}

void CLabelEditor::focusOutEvent(QFocusEvent* pEvent) {
    QLineEdit::focusOutEvent(pEvent);
    // A popup (this editor's own context menu) does not take the focus away in the platform's
    // sense. Otherwise, unless the platform moved its focus itself, it leaves for outside.
    if (m_pEdit && pEvent->reason() != Qt::PopupFocusReason && CWnd::GetFocus() == m_pEdit) {
        m_pOwner->TakeForeignFocus();
        m_pOwner->ScheduleFollowUp();
    }
}
