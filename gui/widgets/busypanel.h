// CBusyPanel: the strip that a document window shows while its view waits for long work (its
// document opening, its tree filling): what is being done, a progress bar in per cent and a
// Cancel button. Cancel, and Escape in the panel's window while Escape is enabled, emit
// cancelRequested().
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;

class CBusyPanel : public QWidget {
    Q_OBJECT
public:
    explicit CBusyPanel(QWidget* pParent = nullptr);

    // Shows text and nPercent (0 to 100).
    void ShowProgress(const QString& text, int nPercent);
    QProgressBar* GetProgressBar() const { return m_pBar; }
    QPushButton* GetCancelButton() const { return m_pCancel; }
    // Escape cancels only for the panel of the active document window.
    void SetEscapeEnabled(bool bEnabled);

signals:
    void cancelRequested();

private:
    QLabel* m_pText;
    QProgressBar* m_pBar;
    QPushButton* m_pCancel;
    QShortcut* m_pEscape;
};
