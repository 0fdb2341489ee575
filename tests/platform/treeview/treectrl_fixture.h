// Shared by the tree-control tests: a control that records its reflected notifications in a log
// and answers them as a test sets, a parent window that records what reaches it, and a fixture
// with a small tree in a 200 x 180 client area (rows 18 pixels high, indent 19, 8-pixel glyphs).
#pragma once

#include "platform/treeview/treectrl.h"
#include "tests/support/treedump.h"
#include "tests/support/treeinput.h"
#include "tests/support/utf8.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

class RecordingTree : public CTreeCtrl {
public:
    std::vector<std::string> log;
    // Nonzero refuses the caret change.
    LRESULT nSelChangingResult = 0;
    LRESULT nExpandingResult = 0;
    LRESULT nBeginEditResult = 0;
    // Nonzero by default, because a zero answer would throw away the edited text.
    LRESULT nEndEditResult = 1;
    LRESULT nClickResult = 0;
    LRESULT nRClickResult = 0;
    // The default asks for no per-item stage, so painting logs nothing until a test sets
    // CDRF_NOTIFYITEMDRAW.
    LRESULT nPrepaintResult = CDRF_DODEFAULT;
    COLORREF clrItemTextBk = CLR_NONE;  // written at CDDS_ITEMPREPAINT unless CLR_NONE
    bool bSuppressErase = false;
    // Off by default, so clicks and edits that move the focus add no entries to the logs of other
    // tests.
    bool bLogFocus = false;

    std::string Label(const TVITEM& item) const {
        return item.hItem ? Utf8ReplacingInvalid(GetItemText(item.hItem)) : std::string("-");
    }

protected:
    void OnSelChanging(NMHDR* p, LRESULT* r) override {
        LogCaret("selchanging", p);
        *r = nSelChangingResult;
    }
    void OnSelChanged(NMHDR* p, LRESULT*) override { LogCaret("selchanged", p); }
    void OnItemExpanding(NMHDR* p, LRESULT* r) override {
        LogExpand("expanding", p);
        *r = nExpandingResult;
    }
    void OnItemExpanded(NMHDR* p, LRESULT*) override { LogExpand("expanded", p); }
    void OnBeginDrag(NMHDR* p, LRESULT*) override { LogDrag("begindrag", p); }
    void OnBeginRDrag(NMHDR* p, LRESULT*) override { LogDrag("beginrdrag", p); }
    void OnDeleteItem(NMHDR* p, LRESULT*) override {
        log.push_back("delete " + Label(reinterpret_cast<NMTREEVIEW*>(p)->itemOld));
    }
    void OnBeginLabelEdit(NMHDR* p, LRESULT* r) override {
        const auto* info = reinterpret_cast<NMTVDISPINFO*>(p);
        log.push_back("beginedit " + Utf8ReplacingInvalid(info->item.pszText));
        *r = nBeginEditResult;
    }
    void OnEndLabelEdit(NMHDR* p, LRESULT* r) override {
        const auto* info = reinterpret_cast<NMTVDISPINFO*>(p);
        log.push_back("endedit " + Label(info->item) + " " +
                      (info->item.pszText ? Utf8ReplacingInvalid(info->item.pszText) : "(null)") +
                      (GetEditControl() ? " editing" : ""));
        *r = nEndEditResult;
    }
    void OnClick(NMHDR*, LRESULT* r) override {
        log.push_back("click");
        *r = nClickResult;
    }
    void OnDblClk(NMHDR*, LRESULT*) override { log.push_back("dblclk"); }
    void OnRClick(NMHDR*, LRESULT* r) override {
        log.push_back("rclick");
        *r = nRClickResult;
    }
    void OnCustomDraw(NMHDR* p, LRESULT* r) override {
        auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(p);
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
            *r = nPrepaintResult;
        } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            log.push_back("itemprepaint " + Utf8ReplacingInvalid(GetItemText(ItemFromSpec(draw->nmcd.dwItemSpec))));
            if (clrItemTextBk != CLR_NONE) draw->clrTextBk = clrItemTextBk;
        }
    }
    void OnNotifySetFocus(NMHDR*, LRESULT*) override {
        if (bLogFocus) log.push_back("setfocus");
    }
    void OnNotifyKillFocus(NMHDR*, LRESULT*) override {
        if (bLogFocus) log.push_back("killfocus");
    }
    void OnContextMenu(CWnd* pWnd, CPoint pos) override {
        log.push_back("contextmenu " + std::to_string(pos.x) + "," + std::to_string(pos.y) +
                      (pWnd == this ? " from tree" : ""));
    }
    BOOL OnEraseBkgnd(CDC* pDC) override { return bSuppressErase ? TRUE : CTreeCtrl::OnEraseBkgnd(pDC); }

private:
    static std::string Action(UINT action) {
        return action == TVC_BYMOUSE ? "mouse" : action == TVC_BYKEYBOARD ? "keyboard" : "code";
    }
    static std::string Selected(const TVITEM& item) { return item.state & TVIS_SELECTED ? "*" : ""; }
    // Example: "selchanging mouse b*->a" is a caret move from the selected b to a. The stars come
    // from the state inside the notification, not from the tree's current state.
    void LogCaret(const char* pszWhat, NMHDR* p) {
        const auto* nm = reinterpret_cast<NMTREEVIEW*>(p);
        log.push_back(std::string(pszWhat) + " " + Action(nm->action) + " " + Label(nm->itemOld) +
                      Selected(nm->itemOld) + "->" + Label(nm->itemNew) + Selected(nm->itemNew));
    }
    void LogExpand(const char* pszWhat, NMHDR* p) {
        const auto* nm = reinterpret_cast<NMTREEVIEW*>(p);
        // Every action other than TVE_EXPAND is logged as a collapse.
        log.push_back(std::string(pszWhat) + " " + (nm->action == TVE_EXPAND ? "expand " : "collapse ") +
                      Label(nm->itemNew));
    }
    void LogDrag(const char* pszWhat, NMHDR* p) {
        const auto* nm = reinterpret_cast<NMTREEVIEW*>(p);
        log.push_back(std::string(pszWhat) + " " + Label(nm->itemNew) + " at " + std::to_string(nm->ptDrag.x) + "," +
                      std::to_string(nm->ptDrag.y));
    }
};

// Records the notifications and context-menu requests that reach it.
class RecordingParent : public CWnd {
public:
    std::vector<int> vecNotifyCodes;
    int nContextMenus = 0;
    LRESULT nNotifyResult = 0;

protected:
    // WM_NOTIFY is answered here and not passed on. A context-menu request is counted and still
    // goes to the base class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NOTIFY) {
            vecNotifyCodes.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
            return nNotifyResult;
        }
        if (message == WM_CONTEXTMENU) ++nContextMenus;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct TreeFixture : ::testing::Test {
    static constexpr DWORD kStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS;
    // Declared before the tree, so it is destroyed after its child. TearDown destroys the windows
    // in the same order.
    RecordingParent parent;
    RecordingTree tree;

    void SetUp() override {
        // A nonzero origin with different x and y makes screen coordinates distinguishable from
        // client ones, and a swap of the two visible.
        parent.SetScreenOrigin({1000, 500});
        ASSERT_TRUE(parent.CreateEx(0, CRect(0, 0, 400, 400), nullptr, 1));
        ASSERT_TRUE(tree.Create(kStyle, CRect(0, 0, 200, 180), &parent, 100));
    }
    void TearDown() override {
        // Also runs after a test that has already destroyed the tree's window, so a second call
        // has to do no harm.
        tree.DestroyWindow();
        parent.DestroyWindow();
    }

    HTREEITEM Add(const char16_t* pszLabel, HTREEITEM hParent = TVI_ROOT) { return tree.InsertItem(pszLabel, hParent); }
    CPoint LabelCenter(HTREEITEM h) { return LabelCentre(tree, h); }
    // The point is packed into two 16-bit halves, as mouse messages carry it.
    void Send(UINT message, WPARAM wParam, CPoint pt) { tree.SendMessage(message, wParam, MAKELPARAM(pt.x, pt.y)); }
    void Click(CPoint pt) {
        Send(WM_LBUTTONDOWN, MK_LBUTTON, pt);
        Send(WM_LBUTTONUP, 0, pt);
    }
    void Key(UINT nVirtKey) { tree.SendMessage(WM_KEYDOWN, nVirtKey, 1); }
    // Swapping empties the log, so each call returns only what was logged since the one before.
    std::vector<std::string> TakeLog() {
        std::vector<std::string> log;
        log.swap(tree.log);
        return log;
    }
};
