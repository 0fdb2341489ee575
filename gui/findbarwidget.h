// CFindBarWidget: the find bar at the bottom of a view: a text field, "Match case" and "Whole
// label", Next and Previous, and a close button. Next (or Enter in the field) and Previous (or
// Shift+Enter) ask the bar's client to find; Escape and the close button close the bar and tell
// the client. Keys the bar does not use (F3, Ctrl+F) go on to the view.
#pragma once

#include "platform/core/findbar.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class CFindBarWidget : public QWidget {
    Q_OBJECT
public:
    explicit CFindBarWidget(QWidget* pParent = nullptr);

    // Shows the bar with the request's fields for pClient (not owned) and puts the keyboard focus
    // into its text field.
    void Open(IFindBarClient* pClient, const TFindRequest& request);
    // Hides the bar; bTellClient says whether the client hears of it.
    void Close(bool bTellClient);
    TFindRequest Request() const;

    QLineEdit* TextField() const { return m_pText; }
    QPushButton* NextButton() const { return m_pNext; }
    QPushButton* PreviousButton() const { return m_pPrevious; }
    QCheckBox* MatchCaseBox() const { return m_pMatchCase; }
    QCheckBox* WholeLabelBox() const { return m_pWholeLabel; }

signals:
    // The bar was closed (shown again by Open).
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void Search(bool bForward);

    IFindBarClient* m_pClient = nullptr;
    QLineEdit* m_pText;
    QCheckBox* m_pMatchCase;
    QCheckBox* m_pWholeLabel;
    QPushButton* m_pNext;
    QPushButton* m_pPrevious;
    QToolButton* m_pClose;
};
