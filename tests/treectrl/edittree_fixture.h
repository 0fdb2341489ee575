// Shared by the editable-tree tests: a control whose hooks record their calls and refuse on
// request, and a fixture that builds a tree from an indented text and drives the control as a user
// does, through keyboard and mouse messages, with the scripted key state, cursor and menus.
// Client area 200 x 180, rows 18 pixels high, indent 19, labels 8 pixels per character.
#pragma once

#include "tests/support/fakeplatform.h"
#include "tests/support/treebuild.h"
#include "tests/support/treedump.h"
#include "tests/support/treeinput.h"
#include "tests/support/utf8.h"
#include "treectrl/dragdata.h"
#include "treectrl/edittreectrl.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

class CTestTree : public CEditTreeCtrl {
public:
    std::vector<std::string> log;
    // The Can hooks that answer false: a hook's name refuses every call, a call as logged
    // ("CanSortLevel C") refuses that one.
    std::set<std::string> refused;
    HTREEITEM hNoDropTarget = nullptr;   // CanDropItem refuses this target
    std::u16string strSetLabelOverride;  // CanSetLabel puts this text in the record when set

    static const std::map<EDropHint, std::map<bool, HCURSOR>>& DropCursors() { return s_mapDropCursors; }
    std::string Name(HTREEITEM h) const {
        if (h == TVI_ROOT) return "root";
        return h ? Utf8ReplacingInvalid(GetItemText(h)) : "null";
    }

    bool CanEditLabel(HTREEITEM h) override { return Ask("CanEditLabel " + Name(h)); }
    bool CanSetLabel(TVITEM* pItem) override {
        if (!strSetLabelOverride.empty()) pItem->pszText = strSetLabelOverride.data();
        return Ask("CanSetLabel " + Utf8ReplacingInvalid(pItem->pszText));
    }
    bool CanDeleteItem(HTREEITEM h) override { return Ask("CanDeleteItem " + Name(h)); }
    bool CanInsertItem(HTREEITEM hParent) override { return Ask("CanInsertItem " + Name(hParent)); }
    bool CanSortLevel(HTREEITEM h) override { return Ask("CanSortLevel " + Name(h)); }
    bool CanDragItem(TVITEM* pItem) override { return Ask("CanDragItem " + Name(pItem->hItem)); }
    // Asked at every move, so only its answer is scripted, not its calls logged.
    bool CanDropItem(HTREEITEM hDragged, HTREEITEM hTarget, EDropHint hint) override {
        if (refused.count("CanDropItem") || (hTarget && hTarget == hNoDropTarget)) return false;
        return CEditTreeCtrl::CanDropItem(hDragged, hTarget, hint);
    }
    void OnItemInserted(HTREEITEM hNew) override { log.push_back("OnItemInserted " + Name(hNew)); }

protected:
    void OnSelChanged(NMHDR* p, LRESULT*) override {
        log.push_back("selchanged " + Name(reinterpret_cast<NMTREEVIEW*>(p)->itemNew.hItem));
    }
    void OnDeleteItem(NMHDR* p, LRESULT*) override {
        log.push_back("delete " + Name(reinterpret_cast<NMTREEVIEW*>(p)->itemOld.hItem));
    }
    void OnItemExpanded(NMHDR* p, LRESULT*) override {
        log.push_back("expanded " + Name(reinterpret_cast<NMTREEVIEW*>(p)->itemNew.hItem));
    }

private:
    bool Ask(const std::string& call) {
        log.push_back(call);
        return refused.count(call) == 0 && refused.count(call.substr(0, call.find(' '))) == 0;
    }
};

struct EditTreeFixture : ::testing::Test {
    static constexpr DWORD kStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS;

    CFakePlatform platform;
    CWnd parent;
    CTestTree tree;

    void SetUp() override {
        parent.SetScreenOrigin({1000, 500});
        ASSERT_TRUE(parent.CreateEx(0, CRect(0, 0, 400, 400), nullptr, 1));
        ASSERT_TRUE(tree.Create(kStyle, CRect(0, 0, 200, 180), &parent, 100));
        tree.SetFocus();
    }
    void TearDown() override {
        tree.DestroyWindow();
        parent.DestroyWindow();
    }

    // Builds items from lines of labels, two spaces of indent per level; every parent is expanded.
    void Build(const std::string& text);
    // The first item in tree order with this label, or null.
    HTREEITEM Item(const std::string& label) const;
    std::string Dump() const { return DumpTree(tree); }
    std::vector<std::string> TakeLog();

    // Presses a key with the given modifiers held, as the message loop delivers it to the window with
    // the focus; answers whether a PreTranslateMessage consumed it.
    bool Key(UINT nVirtKey, bool bCtrl = false, bool bShift = false);
    void Type(const std::u16string& text);  // characters into the label edit
    // A mouse message at a client point of the tree; the cursor is there first.
    void Mouse(UINT message, CPoint pt, UINT nFlags = 0);
    void RightClick(CPoint pt);
    // Presses on hFrom's label and moves far enough for the control to start a drag.
    void StartDrag(HTREEITEM hFrom, bool bRight = false);
    void MoveTo(CPoint pt, bool bRight = false) { Mouse(WM_MOUSEMOVE, pt, bRight ? MK_RBUTTON : MK_LBUTTON); }
    void Release(CPoint pt, bool bRight = false) { Mouse(bRight ? WM_RBUTTONUP : WM_LBUTTONUP, pt); }
    // A whole left-button drag from hFrom's label to pt.
    void Drag(HTREEITEM hFrom, CPoint pt);
    void Pump() { PumpPostedMessages(); }

    // Points in a row.
    CRect Row(HTREEITEM h) const;
    CRect Label(HTREEITEM h) const;
    CPoint LabelCentre(HTREEITEM h) const;
    CPoint UpperHalf(HTREEITEM h) const { return {LabelCentre(h).x, Row(h).top + 2}; }
    CPoint LowerHalf(HTREEITEM h) const { return {LabelCentre(h).x, Row(h).bottom - 2}; }
    CPoint RightOfLabel(HTREEITEM h) const { return {Label(h).right + 10, LabelCentre(h).y}; }
    CPoint Indent(HTREEITEM h) const { return {2, LabelCentre(h).y}; }
    CPoint BlankBelow() const { return {60, 175}; }
    CPoint ToScreen(CPoint pt) const { return ClientToScreenPoint(tree, pt); }
};
