#include "gui/services/qtfocuskeeper.h"

#include <QApplication>

CQtFocusKeeper::CQtFocusKeeper() : m_pFocus(QApplication::focusWidget()) {}

CQtFocusKeeper::~CQtFocusKeeper() {
    if (!m_pFocus || QApplication::focusWidget() == m_pFocus) return;
    // The box's parent window becomes active again; the widget that had the focus in it takes it.
    if (QWidget* pWindow = m_pFocus->window(); pWindow && pWindow->isVisible()) pWindow->activateWindow();
    m_pFocus->setFocus(Qt::OtherFocusReason);
}
