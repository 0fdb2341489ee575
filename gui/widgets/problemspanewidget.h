// CProblemsPaneWidget: the problems pane on Qt, a dock widget of the main window (below the
// document windows at first; it may be moved to another side or float). A table of the rows of
// one window's problems (severity, line, column, message); Enter or a double click on a row emits
// rowChosen.
#pragma once

#include "platform/core/problemspane.h"

#include <QDockWidget>

#include <vector>

class QTreeWidget;

class CProblemsPaneWidget : public QDockWidget {
    Q_OBJECT
public:
    explicit CProblemsPaneWidget(QWidget* pParent = nullptr);

    // Shows rows in place of those shown before, nCurrent highlighted (-1: none).
    void SetRows(const std::vector<TProblemRow>& rows, int nCurrent);
    // Highlights row nCurrent and scrolls it into view.
    void SetCurrentRow(int nCurrent);
    QTreeWidget* GetTable() const { return m_pTable; }

signals:
    void rowChosen(int nRow);

private:
    QTreeWidget* m_pTable;
};
