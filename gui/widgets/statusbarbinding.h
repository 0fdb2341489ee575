// CStatusBarBinding: shows a status bar of the platform (CStatusBar) as a QStatusBar: the message
// pane stretching on the left, the indicator panes (CAP, NUM, SCRL) at their fixed widths on the
// right, each showing its text only while its indicator is on.
#pragma once

#include <QStatusBar>

#include <vector>

class CStatusBar;
class QLabel;

class CStatusBarBinding : public QStatusBar {
    Q_OBJECT
public:
    // pStatusBar is not owned; Detach before it ends.
    CStatusBarBinding(CStatusBar* pStatusBar, QWidget* pParent = nullptr);

    void Refresh();
    void Detach() { m_pStatusBar = nullptr; }
    // What the pane at nIndex shows now (for tests and screenshots); empty for a bad index.
    QString PaneText(int nIndex) const;

private:
    void Build();

    CStatusBar* m_pStatusBar;
    std::vector<QLabel*> m_vecPanes;
};
