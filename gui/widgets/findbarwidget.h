// CFindBarWidget: the find bar at the bottom of a view: a text field, the mode (Text, Regular
// expression, XPath), "Match case" and "Whole label", a prefix field for the default namespace
// (XPath), Next and Previous, and a close button; on request a replace row below (the
// replacement, where to replace, Replace and Replace All). Next (or Enter in the field) and
// Previous (or Shift+Enter) ask the bar's client to find; while a search runs the bar shows it
// with a Cancel button, and Escape cancels it; otherwise Escape and the close button close the
// bar and tell the client. Keys the bar does not use (F3, Ctrl+F) go on to the view.
#pragma once

#include "platform/core/findbar.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class CFindBarWidget : public QWidget {
    Q_OBJECT
public:
    explicit CFindBarWidget(QWidget* pParent = nullptr);

    // Shows the bar with the request's fields for pClient (not owned), with the replace row when
    // bReplace, and puts the keyboard focus into its text field.
    void Open(IFindBarClient* pClient, const TFindRequest& request, bool bReplace);
    // Hides the bar; bTellClient says whether the client hears of it.
    void Close(bool bTellClient);
    TFindRequest Request() const;
    // Shows that a search runs, or that it ended.
    void SetBusy(bool bBusy);
    bool IsBusy() const { return m_bBusy; }

    QLineEdit* TextField() const { return m_pText; }
    QPushButton* NextButton() const { return m_pNext; }
    QPushButton* PreviousButton() const { return m_pPrevious; }
    QCheckBox* MatchCaseBox() const { return m_pMatchCase; }
    QCheckBox* WholeLabelBox() const { return m_pWholeLabel; }
    QComboBox* ModeBox() const { return m_pMode; }
    QLineEdit* PrefixField() const { return m_pPrefix; }
    QLineEdit* ReplacementField() const { return m_pReplacement; }
    QComboBox* ScopeBox() const { return m_pScope; }
    QPushButton* ReplaceButton() const { return m_pReplace; }
    QPushButton* ReplaceAllButton() const { return m_pReplaceAll; }
    QPushButton* CancelButton() const { return m_pCancel; }

signals:
    // The bar was closed (shown again by Open).
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void Search(bool bForward);
    void Replace(bool bAll);
    // Shows the fields the mode uses.
    void ShowModeFields();

    IFindBarClient* m_pClient = nullptr;
    bool m_bBusy = false;
    QLineEdit* m_pText;
    QComboBox* m_pMode;
    QCheckBox* m_pMatchCase;
    QCheckBox* m_pWholeLabel;
    QLabel* m_pPrefixLabel;
    QLineEdit* m_pPrefix;
    QPushButton* m_pNext;
    QPushButton* m_pPrevious;
    QLabel* m_pBusyLabel;
    QPushButton* m_pCancel;
    QToolButton* m_pClose;
    QWidget* m_pReplaceRow;
    QLineEdit* m_pReplacement;
    QComboBox* m_pScope;
    QPushButton* m_pReplace;
    QPushButton* m_pReplaceAll;
};
