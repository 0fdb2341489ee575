// CView: a window that shows a document inside a frame. The frame creates it through the document
// template, attaches it to its document, and calls OnInitialUpdate once before it is first shown.
// Commands reach the view first when its frame is active; what it does not handle goes on to its
// document.
#pragma once

#include "platform/core/winstyles.h"
#include "platform/core/wnd.h"

#include <string>

class CDC;
class CDocument;
class CFrameWnd;
struct CPrintInfo;

// What a view busy with long work (its document opening, a fill, a save) shows: a text naming
// the work, how far it is, in per cent, and whether the person may cancel it.
struct ViewBusyState {
    bool bBusy = false;
    std::u16string text;
    int nPercent = 0;
    bool bCancellable = true;
};

class CView : public CWnd {
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame the view is in, or null.
    CFrameWnd* GetParentFrame() const;

    // Adjusts the creation record before the window is made; nonzero to go on.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called once after the view is created and attached, before it shows: calls OnUpdate(null, 0, null).
    virtual void OnInitialUpdate();
    // The document changed; the base repaints the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // Draws the document's picture (on screen or a printed page).
    virtual void OnDraw(CDC* pDC) = 0;
    // The view becomes or stops being the active view of its frame; the active view takes the focus.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    // The view's own map, then its document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

    // Long work the view waits for; the host shows its progress with a way to cancel it. The base
    // view is never busy.
    virtual ViewBusyState GetBusyState() const { return {}; }
    // The person cancels the long work; the base has none.
    virtual void CancelBusyWork() {}

    // Printing. OnPreparePrinting decides whether a print run goes on; the base answers
    // DoPreparePrinting, which shows the print dialog (not for a preview or a direct print).
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Before each page is drawn; the base stops after the last page.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // Draws one page: the base calls OnDraw.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    // The framework's print handlers (ID_FILE_PRINT, ID_FILE_PRINT_DIRECT; ID_FILE_PRINT_PREVIEW).
    void OnFilePrint(UINT nID = 0);
    void OnFilePrintPreview();

protected:
    // Maps ID_FILE_PRINT and ID_FILE_PRINT_DIRECT to OnFilePrint and ID_FILE_PRINT_PREVIEW to
    // OnFilePrintPreview; for view classes that print.
    void MapStandardPrintCommands();

    // WM_CREATE with the record PreCreateWindow adjusted. The base answers 0.
    virtual int OnCreate(LPCREATESTRUCT lpcs);
    int OnCreate() override;
    void OnDestroy() override;

private:
    friend class CDocument;
    friend class CFrameWnd;

    // One run of the print handler, preview or not.
    void RunPrint(CPrintInfo& info);

    CDocument* m_pDocument = nullptr;
    CREATESTRUCT m_createStruct;
};
