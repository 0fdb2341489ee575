/*
 * Fills a list widget with the rows and places it directly below the editor, as a sibling of it.
 * The same list serves each show while the editors have the same parent widget; for another parent
 * it is deleted and made again. m_pEdit remembers whose rows are on show, so that one edit cannot
 * hide the list of another.
 */
#include "gui/services/qtcompletionpopup.h"

#include "gui/services/qtconvert.h"
#include "gui/services/qtwindowhost.h"
#include "platform/core/wnd.h"

#include <QListWidget>
#include <algorithm>

namespace {

// How many rows the list shows before it scrolls.
constexpr int kVisibleRows = 8;

}  // namespace

// The parent widget may have deleted the list already; the QPointer is null then and the delete
// does nothing.
CQtCompletionPopup::~CQtCompletionPopup() { delete m_pList.data(); }

void CQtCompletionPopup::ShowCompletions(CWnd* pEdit, const std::vector<std::u16string>& rows, int nCurrent) {
    // Shown only under the line edit that hosts the edit window itself.
    auto* pHost = pEdit ? dynamic_cast<IQtWindowHost*>(pEdit->GetHost()) : nullptr;
    QWidget* pEditor = pHost ? pHost->ClientWidget() : nullptr;
    if (rows.empty() || !pEditor || !pEditor->parentWidget()) {
        HideCompletions(pEdit);
        return;
    }
    if (!m_pList || m_pList->parentWidget() != pEditor->parentWidget()) {
        delete m_pList.data();
        m_pList = new QListWidget(pEditor->parentWidget());
        m_pList->setFocusPolicy(Qt::NoFocus);
        m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    m_pEdit = pEdit;
    m_pList->clear();
    for (const std::u16string& row : rows) m_pList->addItem(ToQString(row));
    m_pList->setFont(pEditor->font());
    m_pList->setCurrentRow(nCurrent);
    m_pList->scrollToItem(m_pList->currentItem());
    const int rowHeight = std::max(1, m_pList->sizeHintForRow(0));
    // With rows 18 high and a frame of 1, three rows make a list 3 * 18 + 2 = 56 high, and twenty
    // rows stop at 8 * 18 + 2 = 146.
    const int shown = std::min(static_cast<int>(rows.size()), kVisibleRows);
    const int width = std::max(pEditor->width(), m_pList->sizeHintForColumn(0) + 24);
    m_pList->setGeometry(pEditor->x(), pEditor->y() + pEditor->height(), width,
                         rowHeight * shown + 2 * m_pList->frameWidth());
    m_pList->show();
    // The list shares its parent with other widgets, which could otherwise cover it.
    m_pList->raise();
}

void CQtCompletionPopup::HideCompletions(CWnd* pEdit) {
    if (pEdit != m_pEdit || !m_pList) return;
    m_pEdit = nullptr;
    m_pList->hide();
}
