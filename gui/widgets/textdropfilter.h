// CTextDropFilter: lets text from another program be dropped onto the items of a tree widget. A
// drag that carries text (and no files: a file dropped onto the window opens it, which is the
// main window's business) is accepted over an item; the drop hands the text and the item under
// it to the tree control (CTreeCtrl::OnDropText), which decides what the text means there.
#pragma once

#include <QObject>

class CTreeWidget;
class QDropEvent;

class CTextDropFilter : public QObject {
    Q_OBJECT
public:
    // Watches pTreeWidget's viewport, which it lets take drops; a child of pTreeWidget.
    explicit CTextDropFilter(CTreeWidget* pTreeWidget);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    // True when the drag carries text and no files, over an item of a tree.
    bool Accepts(const QDropEvent& event) const;
    void Drop(QDropEvent& event);

    CTreeWidget* m_pTreeWidget;
};
