// CViewWidget: the Qt widget of a view window of the document/view framework (a CView) inside its
// document window. It hosts the view (CWndHost): the view can hold the keyboard focus itself, and
// the keys it gets go through the platform's PreTranslateMessage chain, so the frames'
// accelerators apply. A tree control that is a child of the view (the view's working tree) is
// shown by a CTreeWidget filling the widget, less the find bar (CFindBarWidget) at the bottom while
// that is open and a search's results list (CFindResultsWidget) above the bar while it shows.
#pragma once

#include "gui/services/qtwindowhost.h"

#include <QWidget>

#include <vector>

class CIdleScheduler;
class CFindBarWidget;
class CFindResultsWidget;
class IFindResults;
class CTreeCtrl;
class CTreeWidget;
class CView;
class IFindBarClient;
struct TFindRequest;

class CViewWidget : public QWidget, public IQtWindowHost {
    Q_OBJECT
public:
    // pView (created, not owned) is hosted until Detach or the widget's end.
    CViewWidget(CView* pView, CIdleScheduler& idle, QWidget* pParent = nullptr);
    ~CViewWidget() override;

    // Lets go of the view and its tree (the view's window is ending).
    void Detach();
    CView* GetView() const { return m_pView; }
    // The widget showing the view's tree, or null when the view has none.
    CTreeWidget* GetTreeWidget() const { return m_pTreeWidget; }
    // Gives the view and its tree the widget's size, less the open find bar's height.
    void SyncSize();
    // Opens the find bar for pClient with the request's fields; closes it without telling.
    void ShowFindBar(IFindBarClient& client, const TFindRequest& request, bool bReplace);
    void CloseFindBar();
    // The find bar, or null before it was first opened.
    CFindBarWidget* GetFindBar() const { return m_pFindBar; }
    void SetSearchBusy(bool bBusy);
    // Shows pResults (null hides the list) below the tree.
    void ShowResults(IFindResults* pResults, const QString& summary);
    void RefreshResults();
    // The results list, or null before it was first shown.
    CFindResultsWidget* GetResultsList() const { return m_pResults; }

    // CWndHost of the view.
    void InvalidateRect(const RECT& rcClient, bool bErase) override;
    void UpdateWindow() override {}
    POINT ClientOriginOnScreen() override;
    void FocusChanged(bool bHasFocus) override;
    void CaptureChanged(bool /*bHasCapture*/) override {}
    void WindowMoved() override {}
    QWidget* ClientWidget() override { return this; }

protected:
    bool event(QEvent* pEvent) override;
    // Tab and Shift+Tab go round the tree and the open find bar's fields, and nowhere else; during
    // a label edit they stay in it.
    bool focusNextPrevChild(bool bNext) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    static CTreeCtrl* FindTree(CView* pView);
    // The widgets Tab goes round, in order: the tree, then the open find bar's fields.
    std::vector<QWidget*> TabChain() const;

    CView* m_pView;
    CIdleScheduler& m_idle;
    CTreeWidget* m_pTreeWidget = nullptr;      // a child widget
    CFindBarWidget* m_pFindBar = nullptr;      // a child widget, made when first opened
    CFindResultsWidget* m_pResults = nullptr;  // a child widget, made when first shown
};
