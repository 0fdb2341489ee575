// CFindResultsWidget: the results list of a search, below a view's tree: a summary line ("37
// matches") and one row per result with its item's path and label, from the client's
// IFindResults. Enter or a double click on a row goes to its item; the row the client last went
// to is kept current.
#pragma once

#include "platform/core/findbar.h"

#include <QWidget>

class QLabel;
class QTreeWidget;

class CFindResultsWidget : public QWidget {
    Q_OBJECT
public:
    explicit CFindResultsWidget(QWidget* pParent = nullptr);

    // Shows pResults (not owned; null empties the list) under summary.
    void SetResults(IFindResults* pResults, const QString& summary);
    // Marks the client's current row.
    void Refresh();
    QTreeWidget* List() const { return m_pList; }
    QLabel* Summary() const { return m_pSummary; }

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void GoToCurrentRow();

    IFindResults* m_pResults = nullptr;
    QLabel* m_pSummary;
    QTreeWidget* m_pList;
};
