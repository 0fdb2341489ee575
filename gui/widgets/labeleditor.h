// CLabelEditor: the real line edit shown over a tree's in-place edit window (CEdit) while a label
// edit runs. It hosts the CEdit, so text and selection are kept in step both ways: what the person
// types here is written into the CEdit, and what the program changes there is shown here. Enter and
// Escape go to the engine as WM_KEYDOWN, so the tree's PreTranslateMessage sees them first; other
// keys are offered to the PreTranslateMessage chain and otherwise edited here. Losing the Qt focus
// to a widget outside the platform takes the platform focus away from the CEdit, which confirms
// the edit as the engine defines.
#pragma once

#include "gui/services/qtwindowhost.h"

#include <QLineEdit>

class CEdit;
class CTreeWidget;

class CLabelEditor : public QLineEdit, public IQtWindowHost {
    Q_OBJECT
public:
    explicit CLabelEditor(CTreeWidget* pOwner);
    ~CLabelEditor() override;

    // Follows the tree's current edit window (null: none). An edit window other than the one shown
    // is taken over; the previous one is let go without being touched, as it may be gone already.
    void Follow(CEdit* pEdit);
    // Lets go of the edit window (detaching from it while it is still the tree's) and hides.
    void Release();
    CEdit* GetEdit() const { return m_pEdit; }

    // CWndHost of the CEdit.
    void InvalidateRect(const RECT& rcClient, bool bErase) override;
    void UpdateWindow() override;
    POINT ClientOriginOnScreen() override;
    void FocusChanged(bool bHasFocus) override;
    void CaptureChanged(bool bHasCapture) override;
    void WindowMoved() override;
    QWidget* ClientWidget() override { return this; }

protected:
    bool event(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;

private:
    bool IsFollowing(const CEdit* pEdit) const;
    void Attach(CEdit* pEdit);
    void PlaceOverEdit();
    void ShowEngineState();
    void WriteToEngine();

    CTreeWidget* m_pOwner;
    CEdit* m_pEdit = nullptr;
    bool m_bWritingEngine = false;  // our own write into the CEdit is being reported back
    bool m_bShowingEngine = false;  // our own change of the line edit is being signalled
};
