/*
 * Shows problem rows as a flat table in a dock. Each refresh rebuilds the table and then sets the
 * highlight. A row's place among the top-level items is its number, both for the highlight and in
 * rowChosen, so the table must keep the order of the vector it was given.
 */
#include "gui/widgets/problemspanewidget.h"

#include "gui/services/qtconvert.h"

#include <QHeaderView>
#include <QTreeWidget>

CProblemsPaneWidget::CProblemsPaneWidget(QWidget* pParent) : QDockWidget(tr("Problems"), pParent) {
    // QMainWindow's saveState and restoreState recognise a dock by its object name.
    setObjectName(QStringLiteral("ProblemsPane"));
    m_pTable = new QTreeWidget(this);
    m_pTable->setColumnCount(4);
    m_pTable->setHeaderLabels({tr("Severity"), tr("Line"), tr("Column"), tr("Message")});
    m_pTable->setRootIsDecorated(false);
    m_pTable->setUniformRowHeights(true);
    m_pTable->setAllColumnsShowFocus(true);
    m_pTable->header()->setStretchLastSection(true);
    setWidget(m_pTable);
    // Enter and a double click; on desktops where one click activates, that too.
    connect(m_pTable, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* pItem, int) { emit rowChosen(m_pTable->indexOfTopLevelItem(pItem)); });
}

void CProblemsPaneWidget::SetRows(const std::vector<TProblemRow>& rows, int nCurrent) {
    m_pTable->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<int>(rows.size()));
    for (const TProblemRow& row : rows) {
        const QString line = row.line ? QString::number(row.line) : QString();
        const QString column = row.line ? QString::number(row.column) : QString();
        auto* pItem = new QTreeWidgetItem({ToQString(row.severity), line, column, ToQString(row.message)});
        pItem->setTextAlignment(1, Qt::AlignRight);
        pItem->setTextAlignment(2, Qt::AlignRight);
        items.push_back(pItem);
    }
    m_pTable->addTopLevelItems(items);
    // Widths come from the contents, so the items must be in by now. The message column is left
    // out because it stretches.
    for (int i = 0; i < 3; ++i) m_pTable->resizeColumnToContents(i);
    SetCurrentRow(nCurrent);
}

void CProblemsPaneWidget::SetCurrentRow(int nCurrent) {
    // Past the end topLevelItem gives null, so with three rows 3 clears the current row just as -1
    // does.
    QTreeWidgetItem* pItem = nCurrent >= 0 ? m_pTable->topLevelItem(nCurrent) : nullptr;
    if (!pItem) {
        m_pTable->setCurrentItem(nullptr);
        return;
    }
    m_pTable->setCurrentItem(pItem);
    m_pTable->scrollToItem(pItem);
}
