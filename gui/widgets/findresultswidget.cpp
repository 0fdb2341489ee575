/*
 * Fills a two-column list from a result set it does not own and sends the chosen row back to it.
 * SetResults stores the pointer, rebuilds the rows and ends in Refresh, which selects the row the
 * result set calls current; GoToCurrentRow passes the selected index the other way. Both rely on
 * list row n being result n, so the rows must stay unsorted.
 */
#include "gui/widgets/findresultswidget.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

CFindResultsWidget::CFindResultsWidget(QWidget* pParent)
    : QWidget(pParent), m_pSummary(new QLabel(this)), m_pList(new QTreeWidget(this)) {
    setAutoFillBackground(true);
    m_pList->setColumnCount(2);
    m_pList->setHeaderLabels({tr("Path"), tr("Label")});
    m_pList->setRootIsDecorated(false);
    m_pList->setUniformRowHeights(true);
    m_pList->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_pList->header()->resizeSection(0, 320);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 2, 4, 2);
    pLayout->setSpacing(2);
    pLayout->addWidget(m_pSummary);
    pLayout->addWidget(m_pList, 1);
    connect(m_pList, &QTreeWidget::itemActivated, this, [this] { GoToCurrentRow(); });
    // Stays hidden until its owner shows it; SetResults does not.
    hide();
}

void CFindResultsWidget::SetResults(IFindResults* pResults, const QString& summary) {
    m_pResults = pResults;
    m_pSummary->setText(summary);
    // Cleared before the null check, so null leaves an empty list under the new summary.
    m_pList->clear();
    if (!pResults) return;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(pResults->GetCount()));
    for (std::size_t row = 0; row < pResults->GetCount(); ++row) {
        rows.append(new QTreeWidgetItem(
            {QString::fromStdU16String(pResults->GetPath(row)), QString::fromStdU16String(pResults->GetLabel(row))}));
    }
    m_pList->addTopLevelItems(rows);
    Refresh();
}

void CFindResultsWidget::Refresh() {
    if (!m_pResults) return;
    const std::size_t row = m_pResults->GetCurrentRow();
    // With no current row, or one past the end (row 5 of 5), the selection stays as it was.
    if (row == IFindResults::npos || row >= static_cast<std::size_t>(m_pList->topLevelItemCount())) return;
    QTreeWidgetItem* pItem = m_pList->topLevelItem(static_cast<int>(row));
    m_pList->setCurrentItem(pItem);
    m_pList->scrollToItem(pItem);
}

void CFindResultsWidget::GoToCurrentRow() {
    // Without a current item the index is -1 and nothing happens.
    const int row = m_pList->indexOfTopLevelItem(m_pList->currentItem());
    if (m_pResults && row >= 0) m_pResults->GoToRow(static_cast<std::size_t>(row));
}

void CFindResultsWidget::keyPressEvent(QKeyEvent* pEvent) {
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        GoToCurrentRow();
        pEvent->accept();
        return;
    }
    QWidget::keyPressEvent(pEvent);
}
